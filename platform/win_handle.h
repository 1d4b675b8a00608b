// One move-only owner for Win32 handles: the handle is released exactly once,
// by the closer of its kind, when the owner goes away or is reset.
#pragma once

#include <utility>

namespace vantry {

template <typename Handle, typename Closer>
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
  explicit operator bool() const noexcept { return handle_ != Handle(); }

  Handle release() noexcept { return std::exchange(handle_, Handle()); }

  // Resetting to the handle already owned keeps it open: closing it here would
  // leave the owner holding a closed handle that it closes a second time later.
  void reset(Handle handle = Handle()) noexcept {
    Handle old = std::exchange(handle_, handle);
    if (old != Handle() && old != handle) Closer()(old);
  }

 private:
  Handle handle_ = Handle();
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

// A kernel handle (mutex, process, event). Handles that report failure as
// INVALID_HANDLE_VALUE must be turned into null before they are owned.
using UniqueHandle = WinHandle<HANDLE, CloseHandleCloser>;
using UniqueHook = WinHandle<HHOOK, UnhookCloser>;
using UniqueMenu = WinHandle<HMENU, DestroyMenuCloser>;
using UniqueIcon = WinHandle<HICON, DestroyIconCloser>;
using UniqueModule = WinHandle<HMODULE, FreeLibraryCloser>;

}  // namespace vantry
#endif
