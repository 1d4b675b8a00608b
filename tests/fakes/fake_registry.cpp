/*
 * Stores the current user's registry values in a map keyed by subkey and value name, and returns
 * the test's chosen errors for writes and deletes.
 */
#include "tests/fakes/fake_registry.h"

namespace vantry {

// On a miss, `*value` is left unchanged.
LONG FakeRegistry::ReadUserString(const std::string& subKey, const std::string& name, std::u16string* value) {
  const auto found = values_.find({subKey, name});
  if (found == values_.end()) return kRegistryNotFound;
  *value = found->second;
  return kRegistryOk;
}

LONG FakeRegistry::WriteUserString(const std::string& subKey, const std::string& name, const std::u16string& value) {
  // Counts every attempt, including the ones the test makes fail; on such a failure nothing is
  // stored.
  ++writes;
  if (writeError != kRegistryOk) return writeError;
  values_[{subKey, name}] = value;
  return kRegistryOk;
}

LONG FakeRegistry::DeleteUserValue(const std::string& subKey, const std::string& name) {
  ++deletes;
  if (deleteError != kRegistryOk) return deleteError;
  // Deleting a value that was never stored gives kRegistryNotFound; the delete is still counted.
  return values_.erase({subKey, name}) > 0 ? kRegistryOk : kRegistryNotFound;
}

bool FakeRegistry::Has(const std::string& subKey, const std::string& name) const {
  return values_.count({subKey, name}) > 0;
}

std::u16string FakeRegistry::Value(const std::string& subKey, const std::string& name) const {
  const auto found = values_.find({subKey, name});
  return found != values_.end() ? found->second : std::u16string();
}

}  // namespace vantry
