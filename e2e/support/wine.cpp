/*
 * Detects Wine by the wine_get_version export in its ntdll.
 */
#include "e2e/support/wine.h"

#include <windows.h>

namespace e2e {

bool RunningUnderWine() {
  const HMODULE ntdll = ::GetModuleHandleA("ntdll.dll");
  return ntdll != nullptr && ::GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

}  // namespace e2e
