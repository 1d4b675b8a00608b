// String values of the current user's registry (HKEY_CURRENT_USER). Keys and
// value names are ASCII; the values are UTF-16, as the wide registry
// functions store them, so that a path in a folder of any name is kept
// exactly. tests/fakes/fake_registry.h keeps the values in memory.
#pragma once

#include <string>

#include "platform/win_types.h"

namespace vantry {

// The system's error numbers the callers tell apart.
constexpr LONG kRegistryOk = 0;           // ERROR_SUCCESS
constexpr LONG kRegistryNotFound = 2;     // ERROR_FILE_NOT_FOUND
constexpr LONG kRegistryAccessDenied = 5;  // ERROR_ACCESS_DENIED

class IRegistryServices {
 public:
  virtual ~IRegistryServices() = default;

  // The REG_SZ value `name` of HKEY_CURRENT_USER\subKey: kRegistryOk with the
  // text, kRegistryNotFound when the key or the value is missing, or the
  // system's error.
  virtual LONG ReadUserString(const std::string& subKey, const std::string& name, std::u16string* value) = 0;
  // Creates the key when needed and sets the value as REG_SZ.
  virtual LONG WriteUserString(const std::string& subKey, const std::string& name, const std::u16string& value) = 0;
  // Removes the value; kRegistryNotFound when there was none.
  virtual LONG DeleteUserValue(const std::string& subKey, const std::string& name) = 0;
};

}  // namespace vantry
