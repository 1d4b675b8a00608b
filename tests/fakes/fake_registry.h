// The current user's registry in memory, for the unit tests: values by key
// and name, and errors a test makes the next calls fail with.
#pragma once

#include <map>
#include <string>
#include <utility>

#include "platform/registry_services.h"

namespace vantry {

class FakeRegistry final : public IRegistryServices {
 public:
  LONG ReadUserString(const std::string& subKey, const std::string& name, std::u16string* value) override;
  LONG WriteUserString(const std::string& subKey, const std::string& name, const std::u16string& value) override;
  LONG DeleteUserValue(const std::string& subKey, const std::string& name) override;

  // The value as stored; empty and false when there is none.
  bool Has(const std::string& subKey, const std::string& name) const;
  std::u16string Value(const std::string& subKey, const std::string& name) const;

  // Non-zero: writes (or deletes) fail with this error and change nothing.
  LONG writeError = kRegistryOk;
  LONG deleteError = kRegistryOk;
  int writes = 0;
  int deletes = 0;

 private:
  std::map<std::pair<std::string, std::string>, std::u16string> values_;
};

}  // namespace vantry
