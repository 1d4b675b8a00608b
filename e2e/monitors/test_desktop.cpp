/*
 * Under Wine, marks a program's windows as not managed by the X11 driver by writing "Managed" =
 * "N" under its AppDefaults key, and deletes that key tree on destruction. The default constructor
 * does this for the running program, and keyPath_ stays empty when nothing was written.
 * MonitorNumberOf finds a monitor by exact rectangle.
 */
#include "e2e/monitors/test_desktop.h"

#include <cstdio>

#include "e2e/support/rects.h"
#include "e2e/support/wine.h"
#include "platform/win_handle.h"

namespace monitors_e2e {
namespace {

struct RegCloseKeyCloser {
  void operator()(HKEY key) const noexcept { ::RegCloseKey(key); }
};
using UniqueKey = vantry::WinHandle<HKEY, RegCloseKeyCloser>;

}  // namespace

UnmanagedWindowsUnderWine::UnmanagedWindowsUnderWine() {
  if (!e2e::RunningUnderWine()) return;
  char modulePath[MAX_PATH] = {};
  const DWORD length = ::GetModuleFileNameA(nullptr, modulePath, MAX_PATH);
  // A length of MAX_PATH means the path was cut short, so nothing is written.
  if (length == 0 || length >= MAX_PATH) return;
  const char* fileName = modulePath;
  // fileName ends just after the last separator: "C:\\t\\a.exe" gives "a.exe".
  for (const char* p = modulePath; *p != '\0'; ++p) {
    if (*p == '\\' || *p == '/') fileName = p + 1;
  }
  Unmanage(fileName);
}

UnmanagedWindowsUnderWine::UnmanagedWindowsUnderWine(const char* programFileName) {
  if (e2e::RunningUnderWine()) Unmanage(programFileName);
}

void UnmanagedWindowsUnderWine::Unmanage(const char* fileName) {
  // The destructor deletes the whole tree from keyPath_, not only its X11 Driver subkey.
  std::snprintf(keyPath_, sizeof keyPath_, "Software\\Wine\\AppDefaults\\%s", fileName);
  char driverKey[sizeof keyPath_ + 16];
  std::snprintf(driverKey, sizeof driverKey, "%s\\X11 Driver", keyPath_);
  HKEY created = nullptr;
  if (::RegCreateKeyExA(HKEY_CURRENT_USER, driverKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &created, nullptr) !=
      ERROR_SUCCESS) {
    // Emptied so the destructor deletes nothing.
    keyPath_[0] = '\0';
    return;
  }
  const UniqueKey key(created);
  // sizeof counts the terminating null, which REG_SZ data carries.
  static const char kNo[] = "N";
  ::RegSetValueExA(key.get(), "Managed", 0, REG_SZ, reinterpret_cast<const BYTE*>(kNo), sizeof kNo);
}

UnmanagedWindowsUnderWine::~UnmanagedWindowsUnderWine() {
  if (keyPath_[0] != '\0') ::RegDeleteTreeA(HKEY_CURRENT_USER, keyPath_);
}

// The first exact match wins.
int MonitorNumberOf(const CMonitorInfoArray& list, const RECT& rect) {
  for (int i = 0; i < list.GetSize(); ++i) {
    if (e2e::SameRect(list[i].rcMonitor, rect)) return i;
  }
  return -1;
}

}  // namespace monitors_e2e
