#include "platform/registry_services_win32.h"

#include <vector>

#include "platform/wide_win32.h"

namespace vantry {
namespace {

// An open registry key, closed when it goes.
class RegistryKey {
 public:
  RegistryKey() = default;
  ~RegistryKey() {
    if (key_ != nullptr) ::RegCloseKey(key_);
  }
  RegistryKey(const RegistryKey&) = delete;
  RegistryKey& operator=(const RegistryKey&) = delete;
  HKEY* out() { return &key_; }
  HKEY get() const { return key_; }

 private:
  HKEY key_ = nullptr;
};

}  // namespace

LONG Win32RegistryServices::ReadUserString(const std::string& subKey, const std::string& name, std::u16string* value) {
  RegistryKey key;
  LONG status = ::RegOpenKeyExW(HKEY_CURRENT_USER, Wide(subKey).c_str(), 0, KEY_QUERY_VALUE, key.out());
  if (status != ERROR_SUCCESS) return status;
  const std::wstring valueName = Wide(name);
  // The value may change between asking its size and reading it: ask again.
  for (int attempt = 0; attempt < 3; ++attempt) {
    DWORD bytes = 0;
    status = ::RegGetValueW(key.get(), nullptr, valueName.c_str(), RRF_RT_REG_SZ, nullptr, nullptr, &bytes);
    if (status != ERROR_SUCCESS) return status;
    std::vector<wchar_t> buffer(bytes / sizeof(wchar_t) + 1, L'\0');
    bytes = static_cast<DWORD>(buffer.size() * sizeof(wchar_t));
    status = ::RegGetValueW(key.get(), nullptr, valueName.c_str(), RRF_RT_REG_SZ, nullptr, buffer.data(), &bytes);
    if (status == ERROR_MORE_DATA) continue;
    if (status != ERROR_SUCCESS) return status;
    const std::wstring_view text(buffer.data());
    value->assign(text.begin(), text.end());
    return ERROR_SUCCESS;
  }
  return ERROR_MORE_DATA;
}

LONG Win32RegistryServices::WriteUserString(const std::string& subKey, const std::string& name,
                                            const std::u16string& value) {
  RegistryKey key;
  LONG status = ::RegCreateKeyExW(HKEY_CURRENT_USER, Wide(subKey).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                  KEY_SET_VALUE, nullptr, key.out(), nullptr);
  if (status != ERROR_SUCCESS) return status;
  const std::wstring text(value.begin(), value.end());
  const auto bytes = static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t));
  return ::RegSetValueExW(key.get(), Wide(name).c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                          bytes);
}

LONG Win32RegistryServices::DeleteUserValue(const std::string& subKey, const std::string& name) {
  RegistryKey key;
  LONG status = ::RegOpenKeyExW(HKEY_CURRENT_USER, Wide(subKey).c_str(), 0, KEY_SET_VALUE, key.out());
  if (status != ERROR_SUCCESS) return status;
  return ::RegDeleteValueW(key.get(), Wide(name).c_str());
}

}  // namespace vantry
