/*
 * Maps a named block of shared memory, names it through an environment variable, and talks to the
 * resident through counter pairs in that block. Each request increments a request counter, then
 * the message loop is pumped until the resident's matching answer counter reaches the number just
 * asked.
 */
#include "bench/soak/bench_channel.h"

#include <string>

#include "e2e/support/message_pump.h"

namespace soak {

using vantry::keyhold_test_bench::Shared;

namespace {

// A compare-exchange of 0 with 0 never changes the value, so this is an atomic read that sees the
// resident's latest write.
LONG Read(volatile LONG* value) { return ::InterlockedCompareExchange(value, 0, 0); }

}  // namespace

BenchChannel::BenchChannel() {
  const std::string name = "Local\\VantrySoak-" + std::to_string(::GetCurrentProcessId());
  mapping_.reset(::CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(Shared), name.c_str()));
  if (!mapping_) return;
  shared_ = static_cast<Shared*>(::MapViewOfFile(mapping_.get(), FILE_MAP_ALL_ACCESS, 0, 0, sizeof(Shared)));
  // The variable is set only once both the mapping and its view exist, so a Vantry.exe started
  // later never gets the name of a channel that failed.
  if (shared_ != nullptr) ::SetEnvironmentVariableA(vantry::keyhold_test_bench::kSwitch, name.c_str());
}

BenchChannel::~BenchChannel() {
  ::SetEnvironmentVariableA(vantry::keyhold_test_bench::kSwitch, nullptr);
  if (shared_ != nullptr) ::UnmapViewOfFile(shared_);
}

bool BenchChannel::ReadFigures(vantry::keyhold_test_bench::Figures* figures, DWORD timeoutMs) {
  if (shared_ == nullptr) return false;
  const LONG asked = ::InterlockedIncrement(&shared_->figuresRequests);
  if (!e2e::PumpUntil([&] { return Read(&shared_->figuresAnswered) == asked; }, timeoutMs)) return false;
  ::MemoryBarrier();
  *figures = shared_->figures;
  return true;
}

bool BenchChannel::DropHook(DWORD timeoutMs) {
  if (shared_ == nullptr) return false;
  const LONG asked = ::InterlockedIncrement(&shared_->dropRequests);
  return e2e::PumpUntil([&] { return Read(&shared_->dropsDone) >= asked; }, timeoutMs);
}

}  // namespace soak
