// Monitor records and configurations for the display-configuration tests:
// records as the enumeration makes them, with every byte of the record set.
#pragma once

#include <string>

#include "displayconfig/monitor_config.h"
#include "monitors/monitor_info.h"
#include "platform/win_types.h"

namespace displayconfig_test {

using vantry::CMonitorInfoArray;
using vantry::MONITOR_INFO;

// "新しい設定" in Shift_JIS.
extern const char kNewConfigName[];

// A mode of that size, position, 32 bits and 60 Hz.
DEVMODEA Mode(DWORD width, DWORD height, LONG x, LONG y);

// A record as the enumeration makes it for the device `deviceName` in `mode`:
// the monitor's rectangle is the mode's, dmDisplayFlags 0x00180000, and the
// fields the program never reads are filled with a pattern seeded by `seed`,
// so that a byte lost or moved shows.
MONITOR_INFO Record(int index, const std::string& deviceName, DWORD stateFlags, const DEVMODEA& mode, int seed = 0);

// A configuration of that name (the whole field: bytes after the NUL are
// `filler`) with these records.
CMonitorInfoArray Config(const std::string& name, std::initializer_list<MONITOR_INFO> records, char filler = '\0');

bool SameBytes(const CMonitorInfoArray& a, const CMonitorInfoArray& b);
std::string Describe(const CMonitorInfoArray& config);

}  // namespace displayconfig_test
