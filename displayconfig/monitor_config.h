// An ordered list of display configurations, and its file MonitorInfo.dat,
// whose order is the order of the list.
#pragma once

#include <string>
#include <vector>

#include "monitors/monitor_info.h"
#include "platform/atomic_file.h"

namespace vantry {

// What Load found.
enum class ConfigFileState {
  kMissing,     // there is no such file: nothing was read
  kUnreadable,  // the file exists but could not be opened or read: nothing was read
  kWhole,       // every configuration of the file was read
  kDamaged,     // the file ends early, has impossible counts, bytes after its
                // data or a name without its NUL: the configurations read
                // whole were appended, and the file holds more than they do
};

class CMonitorConfig {
 public:
  int GetSize() const { return static_cast<int>(configs_.size()); }
  void RemoveAll() { configs_.clear(); }

  // Appends the configuration and returns its index.
  int Add(CMonitorInfoArray config);
  // Inserts `count` copies before `index` (at the end when index >= size);
  // a negative index or count changes nothing.
  void InsertAt(int index, const CMonitorInfoArray& config, int count = 1);
  // Removes `count` configurations from `index` on (as many as there are);
  // an index outside the list changes nothing.
  void RemoveAt(int index, int count = 1);
  // Index from 0 to GetSize() - 1. Checked: an index outside the list is a
  // caller's fault, and ends the program here rather than reaching memory
  // past the list.
  CMonitorInfoArray& ElementAt(int index);
  const CMonitorInfoArray& ElementAt(int index) const;
  CMonitorInfoArray& operator[](int index) { return ElementAt(index); }
  const CMonitorInfoArray& operator[](int index) const { return ElementAt(index); }
  // Exchanges two configurations, monitors and names together; an index
  // outside the list changes nothing.
  void Exchange(int first, int second);

  // Appends the configurations stored in the file at `path` after those held.
  // Reads only what the file holds: a damaged file gives the configurations
  // read whole before the damage and kDamaged.
  ConfigFileState Load(const char* path);
  // Replaces the file at `path` with every configuration held. The bytes go to
  // a temporary file beside it, which is flushed and then takes its place:
  // false on any error, and the file there before is left as it was; *error
  // (when given) then says why.
  bool Save(const char* path, FileWriteError* error = nullptr) const;

 private:
  std::vector<CMonitorInfoArray> configs_;
};

// The name the dialog opens and saves, relative to the current directory.
constexpr char kMonitorInfoFileName[] = "MonitorInfo.dat";
// What a damaged file is kept as beside itself before it is replaced.
constexpr char kDamagedCopySuffix[] = ".bak";

// Copies the file at `path` to `path` + ".bak" (replacing an earlier copy),
// so that a damaged file's unread part is not lost when the file is saved
// over. False when the copy could not be made; the caller must then not
// replace the file.
bool KeepCopyOfDamagedFile(const std::string& path);

// Saves `config` over the file that Load read from `path` with the result
// `loaded`: a file that was damaged or could not be read is first kept as
// `path` + ".bak", and is not replaced when that copy cannot be made (false).
// Otherwise as CMonitorConfig::Save.
bool SaveOverLoadedFile(const CMonitorConfig& config, const std::string& path, ConfigFileState loaded);

// The bytes of MonitorInfo.dat for these configurations.
std::string SerializeMonitorConfig(const CMonitorConfig& config);
// Appends the configurations that `bytes` holds to *config; kWhole or kDamaged.
ConfigFileState ParseMonitorConfig(const std::string& bytes, CMonitorConfig* config);

}  // namespace vantry
