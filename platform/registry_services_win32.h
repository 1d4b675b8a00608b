// The current user's registry through the wide functions of advapi32.
#pragma once

#include "platform/registry_services.h"

namespace vantry {

class Win32RegistryServices final : public IRegistryServices {
 public:
  LONG ReadUserString(const std::string& subKey, const std::string& name, std::u16string* value) override;
  LONG WriteUserString(const std::string& subKey, const std::string& name, const std::u16string& value) override;
  LONG DeleteUserValue(const std::string& subKey, const std::string& name) override;
};

}  // namespace vantry
