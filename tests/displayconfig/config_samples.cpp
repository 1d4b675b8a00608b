/*
 * Builds monitor records and configurations for the tests with every field set on purpose, so that
 * tests can compare them byte for byte. Mode gives a 32-bit, 60 Hz DEVMODEA. Record puts it into a
 * MONITOR_INFO whose rectangle comes from the mode and whose otherwise unused fields carry a
 * pattern from the seed. Config gathers records under a name in a CMonitorInfoArray. SameBytes
 * compares two configurations byte for byte, and Describe turns one into a readable line for
 * failure messages.
 */
#include "tests/displayconfig/config_samples.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <sstream>

namespace displayconfig_test {

using vantry::kEnumeratedDisplayFlags;

// 新 し い 設 定
const char kNewConfigName[] = "\x90\x56\x82\xB5\x82\xA2\x90\xDD\x92\xE8";

DEVMODEA Mode(DWORD width, DWORD height, LONG x, LONG y) {
  DEVMODEA mode;
  // Zeroing the whole struct leaves every field not set below at zero.
  std::memset(&mode, 0, sizeof mode);
  mode.dmSpecVersion = 0x0401;
  mode.dmSize = sizeof(DEVMODEA);
  mode.dmFields = DM_POSITION | DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT | DM_DISPLAYFREQUENCY;
  mode.dmPosition.x = x;
  mode.dmPosition.y = y;
  mode.dmBitsPerPel = 32;
  mode.dmPelsWidth = width;
  mode.dmPelsHeight = height;
  mode.dmDisplayFrequency = 60;
  return mode;
}

MONITOR_INFO Record(int index, const std::string& deviceName, DWORD stateFlags, const DEVMODEA& mode, int seed) {
  MONITOR_INFO record;
  std::memset(&record, 0, sizeof record);
  record.nIndex = index;
  record.displayDevice.cb = sizeof(DISPLAY_DEVICEA);
  // The copy stops at the field's size. A shorter name stays NUL-terminated by the memset, while
  // one that fills the field has no terminator.
  std::memcpy(record.displayDevice.DeviceName, deviceName.data(),
              std::min(deviceName.size(), sizeof record.displayDevice.DeviceName));
  // Fills all but the last byte with letters that cycle from 'A', starting at seed mod 26. Seed 21
  // gives "VWXYZAB…", and the last byte stays 0.
  for (std::size_t i = 0; i < sizeof record.displayDevice.DeviceString - 1; ++i) {
    record.displayDevice.DeviceString[i] = static_cast<char>('A' + (seed + static_cast<int>(i)) % 26);
  }
  record.displayDevice.StateFlags = stateFlags;
  // With seed 21 this gives "PCI\VEN_0021".
  std::snprintf(record.displayDevice.DeviceID, sizeof record.displayDevice.DeviceID, "PCI\\VEN_%04d", seed);
  std::snprintf(record.displayDevice.DeviceKey, sizeof record.displayDevice.DeviceKey, "\\Registry\\%d", seed);
  record.devMode = mode;
  std::memcpy(record.devMode.dmDeviceName, deviceName.data(),
              std::min(deviceName.size(), sizeof record.devMode.dmDeviceName));
  record.devMode.dmLogPixels = static_cast<WORD>(96 + seed);
  // The low bits carry the seed, so seed 21 gives 0xA5A50015.
  record.devMode.dmReserved1 = static_cast<DWORD>(0xA5A50000u + static_cast<unsigned>(seed));
  record.devMode.dmPanningWidth = static_cast<DWORD>(seed);
  record.devMode.dmDisplayFlags = kEnumeratedDisplayFlags;
  // The rectangle is the mode's position plus its size, so Mode(640, 480, 1024, 0) gives {1024, 0,
  // 1664, 480}.
  record.rcMonitor = RECT{mode.dmPosition.x, mode.dmPosition.y, mode.dmPosition.x + static_cast<LONG>(mode.dmPelsWidth),
                          mode.dmPosition.y + static_cast<LONG>(mode.dmPelsHeight)};
  return record;
}

CMonitorInfoArray Config(const std::string& name, std::initializer_list<MONITOR_INFO> records, char filler) {
  CMonitorInfoArray config;
  // Filling the whole field first makes the bytes after the name's NUL equal `filler`. The name
  // plus its terminator must fit in the field.
  std::memset(config.m_szName, filler, sizeof config.m_szName);
  std::memcpy(config.m_szName, name.c_str(), name.size() + 1);
  for (const MONITOR_INFO& record : records) config.Add(record);
  return config;
}

bool SameBytes(const CMonitorInfoArray& a, const CMonitorInfoArray& b) {
  // The whole name field is compared, bytes past the NUL included, so two configurations that
  // differ only in filler are not the same.
  if (std::memcmp(a.m_szName, b.m_szName, sizeof a.m_szName) != 0 || a.GetSize() != b.GetSize()) return false;
  for (int i = 0; i < a.GetSize(); ++i) {
    // Raw comparison of each record, so the seeded pattern fields count as well.
    if (std::memcmp(&a[i], &b[i], sizeof(MONITOR_INFO)) != 0) return false;
  }
  return true;
}

std::string Describe(const CMonitorInfoArray& config) {
  std::ostringstream out;
  // strnlen keeps the read inside the field even when the name has no terminator.
  out << "'" << std::string(config.m_szName, strnlen(config.m_szName, sizeof config.m_szName)) << "' [";
  for (int i = 0; i < config.GetSize(); ++i) {
    const MONITOR_INFO& r = config[i];
    // Each record prints like "\\.\DISPLAY1 1024x768@0,0 rc(0,0,1024,768)". The read of the device
    // name is bounded at 32 bytes.
    out << (i ? ", " : "") << std::string(r.displayDevice.DeviceName, strnlen(r.displayDevice.DeviceName, 32)) << " "
        << r.devMode.dmPelsWidth << "x" << r.devMode.dmPelsHeight << "@" << r.devMode.dmPosition.x << ","
        << r.devMode.dmPosition.y << " rc(" << r.rcMonitor.left << "," << r.rcMonitor.top << "," << r.rcMonitor.right
        << "," << r.rcMonitor.bottom << ")";
  }
  out << "]";
  return out.str();
}

}  // namespace displayconfig_test
