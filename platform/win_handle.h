// One move-only owner for Win32 handles: the handle is released exactly once,
// by the closer of its kind, when the owner goes away or is reset.
#pragma once

#include <utility>

namespace vantry {

// The value that means "no handle": null for most kinds. Kinds that report
// failure as INVALID_HANDLE_VALUE (files, snapshots) name that value instead.
template <typename Handle>
struct NullHandle {
  static Handle Value() noexcept { return Handle(); }
};

template <typename Handle, typename Closer, typename Empty = NullHandle<Handle>>
class WinHandle {
 public:
  WinHandle() noexcept = default;
  explicit WinHandle(Handle handle) noexcept : handle_(handle) {}
  ~WinHandle() { reset(); }

  WinHandle(const WinHandle&) = delete;
  WinHandle& operator=(const WinHandle&) = delete;

  WinHandle(WinHandle&& other) noexcept : handle_(other.release()) {}
  WinHandle& operator=(WinHandle&& other) noexcept {
    if (this != &other) reset(other.release());
    return *this;
  }

  Handle get() const noexcept { return handle_; }
  explicit operator bool() const noexcept { return handle_ != Empty::Value(); }

  Handle release() noexcept { return std::exchange(handle_, Empty::Value()); }

  // Resetting to the handle already owned keeps it open: closing it here would
  // leave the owner holding a closed handle that it closes a second time later.
  void reset(Handle handle = Empty::Value()) noexcept {
    Handle old = std::exchange(handle_, handle);
    if (old != Empty::Value() && old != handle) Closer()(old);
  }

 private:
  Handle handle_ = Empty::Value();
};

}  // namespace vantry

#ifdef _WIN32
#include "platform/win_types.h"

namespace vantry {

struct CloseHandleCloser {
  void operator()(HANDLE h) const noexcept { ::CloseHandle(h); }
};
struct UnhookCloser {
  void operator()(HHOOK h) const noexcept { ::UnhookWindowsHookEx(h); }
};
struct DestroyMenuCloser {
  void operator()(HMENU h) const noexcept { ::DestroyMenu(h); }
};
struct DestroyIconCloser {
  void operator()(HICON h) const noexcept { ::DestroyIcon(h); }
};
struct FreeLibraryCloser {
  void operator()(HMODULE h) const noexcept { ::FreeLibrary(h); }
};
struct ReleaseMutexCloser {
  void operator()(HANDLE h) const noexcept { ::ReleaseMutex(h); }
};
struct InvalidHandleValue {
  static HANDLE Value() noexcept { return INVALID_HANDLE_VALUE; }
};

// A kernel handle that is null on failure (mutex, process, thread, event).
using UniqueHandle = WinHandle<HANDLE, CloseHandleCloser>;
// A handle that is INVALID_HANDLE_VALUE on failure (CreateFileA,
// CreateToolhelp32Snapshot): owned as it comes back, never turned into null.
using UniqueFileHandle = WinHandle<HANDLE, CloseHandleCloser, InvalidHandleValue>;
// One acquisition of a mutex this thread holds: released once on scope exit.
// The mutex's own handle stays with its UniqueHandle and must outlive this.
using MutexOwnership = WinHandle<HANDLE, ReleaseMutexCloser>;
using UniqueHook = WinHandle<HHOOK, UnhookCloser>;
using UniqueMenu = WinHandle<HMENU, DestroyMenuCloser>;
using UniqueIcon = WinHandle<HICON, DestroyIconCloser>;
using UniqueModule = WinHandle<HMODULE, FreeLibraryCloser>;

}  // namespace vantry
#endif
