#include "hooklib/chord_handler.h"

#include <new>
#include <thread>

namespace vantry {

bool ChordHandlerSlot::Set(KH_CHORD_HANDLER handler, void* context) noexcept {
  std::unique_ptr<Entry> next;
  if (handler != nullptr) {
    next.reset(new (std::nothrow) Entry{handler, context});
    if (!next) return false;
  }
  current_.store(next.get(), std::memory_order_seq_cst);
  // A call that began before the store may still use the old entry; one that
  // begins after it sees the new one. Handlers return at once, so this wait
  // is as short as one of them.
  while (callsUnderWay_.load(std::memory_order_seq_cst) != 0) std::this_thread::yield();
  owned_ = std::move(next);
  return true;
}

bool ChordHandlerSlot::Offer(const char* text, int message) const noexcept {
  // Counted before the entry is read: Set either waits for this call or is
  // seen to have replaced the entry.
  callsUnderWay_.fetch_add(1, std::memory_order_seq_cst);
  const Entry* entry = current_.load(std::memory_order_seq_cst);
  const bool taken = entry != nullptr && entry->handler(text, message, entry->context) != FALSE;
  callsUnderWay_.fetch_sub(1, std::memory_order_release);
  return taken;
}

}  // namespace vantry
