// MonitorInfo.dat: an 8-byte header (version 1, configuration count), then per
// configuration its whole 100-byte name field, its monitor count and its
// 600-byte monitor records. Integers are 32-bit signed little-endian.
#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "displayconfig/monitor_config.h"
#include "platform/atomic_file.h"
#include "platform/cp932.h"
#include "platform/file_bytes.h"

namespace vantry {

namespace {

constexpr std::int32_t kFileVersion = 1;
constexpr std::size_t kHeaderSize = 8;
constexpr std::size_t kBlockHeaderSize = CMonitorInfoArray::kNameSize + 4;
constexpr std::size_t kRecordSize = sizeof(MONITOR_INFO);

void AppendInt32(std::string& out, std::int32_t value) {
  const auto bits = static_cast<std::uint32_t>(value);
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((bits >> shift) & 0xFF));
}

std::int32_t Int32At(const std::string& bytes, std::size_t pos) {
  std::uint32_t bits = 0;
  for (int i = 3; i >= 0; --i) bits = (bits << 8) | static_cast<unsigned char>(bytes[pos + static_cast<std::size_t>(i)]);
  return static_cast<std::int32_t>(bits);
}

// A name field that holds no NUL is ended inside it, on a character boundary.
// Returns false when it had to be ended.
bool EndNameInsideField(char (&name)[CMonitorInfoArray::kNameSize]) {
  if (std::memchr(name, '\0', sizeof name) != nullptr) return true;
  name[cp932::FitLength(name, sizeof name, sizeof name - 1)] = '\0';
  return false;
}

// The whole file, or false when it cannot be opened or read; *missing tells
// that there is no such file.
bool ReadWholeFile(const std::string& path, std::string* bytes, bool* missing) {
  if (ReadFileBytes(path, *bytes)) {
    *missing = false;
    return true;
  }
  struct stat info {};
  errno = 0;
  *missing = ::stat(path.c_str(), &info) != 0 && errno == ENOENT;
  return false;
}

}  // namespace

std::string SerializeMonitorConfig(const CMonitorConfig& config) {
  std::size_t size = kHeaderSize;
  for (int i = 0; i < config.GetSize(); ++i) {
    size += kBlockHeaderSize + kRecordSize * static_cast<std::size_t>(config[i].GetSize());
  }
  std::string out;
  out.reserve(size);
  AppendInt32(out, kFileVersion);
  AppendInt32(out, config.GetSize());
  for (int i = 0; i < config.GetSize(); ++i) {
    const CMonitorInfoArray& monitors = config[i];
    out.append(monitors.m_szName, sizeof monitors.m_szName);
    AppendInt32(out, monitors.GetSize());
    for (int m = 0; m < monitors.GetSize(); ++m) {
      out.append(reinterpret_cast<const char*>(&monitors[m]), kRecordSize);
    }
  }
  return out;
}

ConfigFileState ParseMonitorConfig(const std::string& bytes, CMonitorConfig* config) {
  if (bytes.size() < kHeaderSize) return ConfigFileState::kDamaged;
  // The version is not examined: every file is read the same way.
  const std::int32_t count = Int32At(bytes, 4);
  if (count < 0) return ConfigFileState::kDamaged;
  bool whole = true;
  std::size_t pos = kHeaderSize;
  // The count is only trusted as far as the data goes: nothing is allocated
  // for configurations that are not there.
  for (std::int32_t n = 0; n < count; ++n) {
    if (bytes.size() - pos < kBlockHeaderSize) return ConfigFileState::kDamaged;
    const std::int32_t monitorCount = Int32At(bytes, pos + CMonitorInfoArray::kNameSize);
    if (monitorCount < 0) return ConfigFileState::kDamaged;
    const std::size_t left = bytes.size() - pos - kBlockHeaderSize;
    if (left / kRecordSize < static_cast<std::size_t>(monitorCount)) return ConfigFileState::kDamaged;

    CMonitorInfoArray monitors;
    std::memcpy(monitors.m_szName, bytes.data() + pos, sizeof monitors.m_szName);
    if (!EndNameInsideField(monitors.m_szName)) whole = false;
    pos += kBlockHeaderSize;
    for (std::int32_t m = 0; m < monitorCount; ++m) {
      MONITOR_INFO record;
      std::memcpy(&record, bytes.data() + pos, kRecordSize);
      monitors.Add(record);
      pos += kRecordSize;
    }
    config->Add(std::move(monitors));
  }
  if (pos != bytes.size()) whole = false;
  return whole ? ConfigFileState::kWhole : ConfigFileState::kDamaged;
}

ConfigFileState CMonitorConfig::Load(const char* path) {
  if (path == nullptr) return ConfigFileState::kMissing;
  std::string bytes;
  bool missing = false;
  if (!ReadWholeFile(path, &bytes, &missing)) {
    return missing ? ConfigFileState::kMissing : ConfigFileState::kUnreadable;
  }
  return ParseMonitorConfig(bytes, this);
}

bool CMonitorConfig::Save(const char* path, FileWriteError* error) const {
  if (path == nullptr) return false;
  return ReplaceFileContents(path, SerializeMonitorConfig(*this), error);
}

bool KeepCopyOfDamagedFile(const std::string& path) {
  std::string bytes;
  bool missing = false;
  if (!ReadWholeFile(path, &bytes, &missing)) return missing;
  return ReplaceFileContents(path + kDamagedCopySuffix, bytes);
}

bool SaveOverLoadedFile(const CMonitorConfig& config, const std::string& path, ConfigFileState loaded) {
  const bool keepOriginal = loaded == ConfigFileState::kDamaged || loaded == ConfigFileState::kUnreadable;
  if (keepOriginal && !KeepCopyOfDamagedFile(path)) return false;
  return config.Save(path.c_str());
}

}  // namespace vantry
