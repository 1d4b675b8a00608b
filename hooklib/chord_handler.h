// The hand-off of a chord to the program on the hook's own thread: a program
// that can run a command without its window's thread (a window command it
// queues for a worker) registers a handler, and the hook offers it each chord
// before it posts WM_CHORD_COMMAND; the program's thread is then not woken for
// that chord. A handler that declines has the chord posted as before.
#pragma once

#include <atomic>
#include <memory>

#include "platform/win_types.h"

// Called on the hook's thread while the key's sender waits, with the key
// map's reader lock held (no change of the assignments can retire the text
// meanwhile): it must return at once, never wait on a window or the
// program's thread, never call Keyhold's exports, and never throw.
// `text` is the key map's command text, valid only during the call; `message`
// is its command message number (32798 for a text that names no command).
// TRUE: the handler took the chord and nothing is posted.
#ifdef _WIN32
#define KH_CALLBACK CALLBACK
#else
#define KH_CALLBACK
#endif
extern "C" {
typedef BOOL(KH_CALLBACK* KH_CHORD_HANDLER)(LPCSTR text, int message, void* context);
}

namespace vantry {

// The registered handler, read by the hook's thread while the program's
// thread may replace it.
class ChordHandlerSlot {
 public:
  ChordHandlerSlot() = default;
  ChordHandlerSlot(const ChordHandlerSlot&) = delete;
  ChordHandlerSlot& operator=(const ChordHandlerSlot&) = delete;

  // The program's thread: `handler` with `context` from now on (null: none).
  // Returns once no call of the handler it replaces is under way, so the
  // caller may free what that one's context points to. Never from inside a
  // handler. False, with the earlier handler kept, when out of memory.
  bool Set(KH_CHORD_HANDLER handler, void* context) noexcept;
  // The hook's thread: offers the chord; true when a handler took it.
  // No allocation and no lock.
  bool Offer(const char* text, int message) const noexcept;

 private:
  struct Entry {
    KH_CHORD_HANDLER handler;
    void* context;
  };
  std::atomic<const Entry*> current_{nullptr};
  mutable std::atomic<int> callsUnderWay_{0};
  // The entry `current_` points to; the program's thread only.
  std::unique_ptr<Entry> owned_;
};

}  // namespace vantry
