// CMonitorConfig::Load over arbitrary file bytes: it must stop at the end of
// the data, and what it read must save and load back unchanged. A file read
// whole is the bytes saved again, apart from the version, which is written as 1.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "displayconfig/monitor_config.h"
#include "fuzz_support.h"

using vantry::CMonitorInfoArray;
using vantry::MONITOR_INFO;

namespace {

using vantry::CMonitorConfig;
using vantry::ConfigFileState;
using vantry::ParseMonitorConfig;
using vantry::SerializeMonitorConfig;

bool SameConfigs(const CMonitorConfig& a, const CMonitorConfig& b) {
  if (a.GetSize() != b.GetSize()) return false;
  for (int i = 0; i < a.GetSize(); ++i) {
    if (std::memcmp(a[i].m_szName, b[i].m_szName, CMonitorInfoArray::kNameSize) != 0) return false;
    if (a[i].GetSize() != b[i].GetSize()) return false;
    for (int m = 0; m < a[i].GetSize(); ++m) {
      if (std::memcmp(&a[i][m], &b[i][m], sizeof(MONITOR_INFO)) != 0) return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using vantry::fuzz::Require;
  static const std::string path = vantry::fuzz::ScratchFile("MonitorInfo.dat");
  const std::string input(reinterpret_cast<const char*>(data), size);
  vantry::fuzz::WriteFile(path, input);

  CMonitorConfig loaded;
  const ConfigFileState state = loaded.Load(path.c_str());
  Require(state == ConfigFileState::kWhole || state == ConfigFileState::kDamaged, "an existing file is read");
  for (int i = 0; i < loaded.GetSize(); ++i) {
    Require(std::memchr(loaded[i].m_szName, '\0', CMonitorInfoArray::kNameSize) != nullptr,
            "every name ends inside its field");
  }

  const std::string saved = SerializeMonitorConfig(loaded);
  if (state == ConfigFileState::kWhole) {
    Require(size >= 8 && saved.compare(0, 4, std::string("\x01\x00\x00\x00", 4)) == 0 &&
                saved.compare(4, std::string::npos, input, 4, std::string::npos) == 0,
            "a whole file saves back to its own bytes");
  } else {
    Require(loaded.GetSize() == 0 || saved.size() <= size, "a damaged file gives no more than its bytes hold");
  }

  // Saving flushes to the disk, which is slow: one input in eight goes through
  // it, the others parse the bytes that it would write.
  CMonitorConfig reloaded;
  if (size % 8 == 0) {
    Require(loaded.Save(path.c_str()), "the configurations save");
    Require(reloaded.Load(path.c_str()) == ConfigFileState::kWhole, "the saved file is whole");
  } else {
    Require(ParseMonitorConfig(saved, &reloaded) == ConfigFileState::kWhole, "the saved bytes are whole");
  }
  Require(SameConfigs(loaded, reloaded), "every configuration survives the file");
  return 0;
}
