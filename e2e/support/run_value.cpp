/*
 * Reads and deletes the Vantry value under the current user's Run key.
 */
#include "e2e/support/run_value.h"

namespace e2e {

namespace {

constexpr wchar_t kRunKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";

}  // namespace

LONG ReadRunValue(std::wstring* value) {
  wchar_t buffer[2048] = L"";
  DWORD bytes = sizeof buffer;
  // bytes starts as the buffer's size in bytes, not characters, and RRF_RT_REG_SZ accepts only a
  // string value.
  const LONG status = ::RegGetValueW(HKEY_CURRENT_USER, kRunKey, L"Vantry", RRF_RT_REG_SZ, nullptr, buffer, &bytes);
  if (status == ERROR_SUCCESS) *value = buffer;
  return status;
}

// The result is ignored, so deleting a value that is absent has no effect.
void DeleteRunValue() { ::RegDeleteKeyValueW(HKEY_CURRENT_USER, kRunKey, L"Vantry"); }

}  // namespace e2e
