// The per-monitor record and the ordered, named list of them. The same list
// type holds the monitors present now and one saved display configuration;
// its records are stored in MonitorInfo.dat byte for byte, so the record's
// layout is fixed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/win_types.h"

namespace vantry {

// One monitor: its ordinal, the display device that drives it, that device's
// current mode and the monitor's rectangle in virtual-screen coordinates.
// A plain 600-byte record with no gaps, copied and stored as raw bytes.
struct MONITOR_INFO {
  std::int32_t nIndex;
  DISPLAY_DEVICEA displayDevice;
  DEVMODEA devMode;
  RECT rcMonitor;
};

static_assert(sizeof(MONITOR_INFO) == 600, "MONITOR_INFO is 600 bytes");
static_assert(offsetof(MONITOR_INFO, nIndex) == 0, "nIndex offset");
static_assert(offsetof(MONITOR_INFO, displayDevice) == 4, "displayDevice offset");
static_assert(offsetof(MONITOR_INFO, displayDevice) + offsetof(DISPLAY_DEVICEA, cb) == 4, "cb offset");
static_assert(offsetof(MONITOR_INFO, displayDevice) + offsetof(DISPLAY_DEVICEA, DeviceName) == 8, "DeviceName");
static_assert(offsetof(MONITOR_INFO, displayDevice) + offsetof(DISPLAY_DEVICEA, DeviceString) == 40, "DeviceString");
static_assert(offsetof(MONITOR_INFO, displayDevice) + offsetof(DISPLAY_DEVICEA, StateFlags) == 168, "StateFlags");
static_assert(offsetof(MONITOR_INFO, displayDevice) + offsetof(DISPLAY_DEVICEA, DeviceID) == 172, "DeviceID");
static_assert(offsetof(MONITOR_INFO, displayDevice) + offsetof(DISPLAY_DEVICEA, DeviceKey) == 300, "DeviceKey");
static_assert(offsetof(MONITOR_INFO, devMode) == 428, "devMode offset");
static_assert(offsetof(MONITOR_INFO, devMode) + offsetof(DEVMODEA, dmDeviceName) == 428, "dmDeviceName");
static_assert(offsetof(MONITOR_INFO, devMode) + offsetof(DEVMODEA, dmSpecVersion) == 460, "dmSpecVersion");
static_assert(offsetof(MONITOR_INFO, devMode) + offsetof(DEVMODEA, dmDriverVersion) == 462, "dmDriverVersion");
static_assert(offsetof(MONITOR_INFO, devMode) + offsetof(DEVMODEA, dmSize) == 464, "dmSize");
static_assert(offsetof(MONITOR_INFO, devMode) + offsetof(DEVMODEA, dmDriverExtra) == 466, "dmDriverExtra");
static_assert(offsetof(MONITOR_INFO, devMode) + offsetof(DEVMODEA, dmFields) == 468, "dmFields");
static_assert(offsetof(MONITOR_INFO, devMode) + offsetof(DEVMODEA, dmPosition) == 472, "dmPosition");
static_assert(offsetof(MONITOR_INFO, devMode) + offsetof(DEVMODEA, dmDisplayOrientation) == 480, "orientation");
static_assert(offsetof(MONITOR_INFO, devMode) + offsetof(DEVMODEA, dmDisplayFixedOutput) == 484, "fixed output");
static_assert(offsetof(MONITOR_INFO, devMode) + offsetof(DEVMODEA, dmColor) == 488, "dmColor");
static_assert(offsetof(MONITOR_INFO, devMode) + offsetof(DEVMODEA, dmDuplex) == 490, "dmDuplex");
static_assert(offsetof(MONITOR_INFO, devMode) + offsetof(DEVMODEA, dmYResolution) == 492, "dmYResolution");
static_assert(offsetof(MONITOR_INFO, devMode) + offsetof(DEVMODEA, dmTTOption) == 494, "dmTTOption");
static_assert(offsetof(MONITOR_INFO, devMode) + offsetof(DEVMODEA, dmCollate) == 496, "dmCollate");
static_assert(offsetof(MONITOR_INFO, devMode) + offsetof(DEVMODEA, dmFormName) == 498, "dmFormName");
static_assert(offsetof(MONITOR_INFO, devMode) + offsetof(DEVMODEA, dmLogPixels) == 530, "dmLogPixels");
static_assert(offsetof(MONITOR_INFO, devMode) + offsetof(DEVMODEA, dmBitsPerPel) == 532, "dmBitsPerPel");
static_assert(offsetof(MONITOR_INFO, devMode) + offsetof(DEVMODEA, dmPelsWidth) == 536, "dmPelsWidth");
static_assert(offsetof(MONITOR_INFO, devMode) + offsetof(DEVMODEA, dmPelsHeight) == 540, "dmPelsHeight");
static_assert(offsetof(MONITOR_INFO, devMode) + offsetof(DEVMODEA, dmDisplayFlags) == 544, "dmDisplayFlags");
static_assert(offsetof(MONITOR_INFO, devMode) + offsetof(DEVMODEA, dmDisplayFrequency) == 548, "frequency");
static_assert(offsetof(MONITOR_INFO, devMode) + offsetof(DEVMODEA, dmICMMethod) == 552, "dmICMMethod");
static_assert(offsetof(MONITOR_INFO, devMode) + offsetof(DEVMODEA, dmICMIntent) == 556, "dmICMIntent");
static_assert(offsetof(MONITOR_INFO, devMode) + offsetof(DEVMODEA, dmMediaType) == 560, "dmMediaType");
static_assert(offsetof(MONITOR_INFO, devMode) + offsetof(DEVMODEA, dmDitherType) == 564, "dmDitherType");
static_assert(offsetof(MONITOR_INFO, devMode) + offsetof(DEVMODEA, dmReserved1) == 568, "dmReserved1");
static_assert(offsetof(MONITOR_INFO, devMode) + offsetof(DEVMODEA, dmReserved2) == 572, "dmReserved2");
static_assert(offsetof(MONITOR_INFO, devMode) + offsetof(DEVMODEA, dmPanningWidth) == 576, "dmPanningWidth");
static_assert(offsetof(MONITOR_INFO, devMode) + offsetof(DEVMODEA, dmPanningHeight) == 580, "dmPanningHeight");
static_assert(offsetof(MONITOR_INFO, rcMonitor) == 584, "rcMonitor offset");
static_assert(offsetof(MONITOR_INFO, rcMonitor) + offsetof(RECT, left) == 584, "left");
static_assert(offsetof(MONITOR_INFO, rcMonitor) + offsetof(RECT, top) == 588, "top");
static_assert(offsetof(MONITOR_INFO, rcMonitor) + offsetof(RECT, right) == 592, "right");
static_assert(offsetof(MONITOR_INFO, rcMonitor) + offsetof(RECT, bottom) == 596, "bottom");

// The value that the enumeration puts in every record's dmDisplayFlags
// (the bit pattern of DM_PELSWIDTH | DM_PELSHEIGHT).
constexpr DWORD kEnumeratedDisplayFlags = 0x00180000;

// The default name of a list, "現在のモニタ状態" in Shift_JIS (16 bytes).
extern const char kCurrentMonitorStateName[17];

// An ordered list of monitor records, held by value, with a 100-byte name.
// Copying a list copies every record and all 100 bytes of the name field,
// including the bytes after its NUL, since they are stored with it.
class CMonitorInfoArray {
 public:
  static constexpr std::size_t kNameSize = 100;

  CMonitorInfoArray();
  CMonitorInfoArray(const CMonitorInfoArray&) = default;
  CMonitorInfoArray& operator=(const CMonitorInfoArray&) = default;
  CMonitorInfoArray(CMonitorInfoArray&&) = default;
  CMonitorInfoArray& operator=(CMonitorInfoArray&&) = default;
  ~CMonitorInfoArray() = default;

  int GetSize() const { return static_cast<int>(records_.size()); }
  void RemoveAll() { records_.clear(); }
  // Appends a copy and returns its index.
  int Add(const MONITOR_INFO& record);
  // Index from 0 to GetSize() - 1; callers check it first.
  MONITOR_INFO& operator[](int index) { return records_[static_cast<std::size_t>(index)]; }
  const MONITOR_INFO& operator[](int index) const { return records_[static_cast<std::size_t>(index)]; }
  // Inserts a copy before `index` (at the end when index >= GetSize());
  // a negative index changes nothing.
  void InsertAt(int index, const MONITOR_INFO& record);
  // Removes one record; an index outside the list changes nothing.
  void RemoveAt(int index);

  // Copies the NUL-terminated name into m_szName. A name longer than 99 bytes
  // is cut to at most 99 bytes on a character boundary; the field always
  // stays NUL-terminated. A null name gives the empty name.
  void SetName(const char* name);
  const char* GetName() const { return m_szName; }

  // The number of the monitor whose rectangle overlaps `rect` most (the
  // lower number on a tie); 0 when none overlaps or the list has fewer than
  // two monitors.
  int FindMonitorOfRect(const RECT& rect) const;
  // Shifts *rect by the offset between the top-left corners of monitors
  // `source` and `target`; unchanged when either number is not valid.
  void TranslateRectBetweenMonitors(int source, int target, RECT* rect) const;
  // The monitor after / before `index`, wrapping around; 0 for an empty list.
  int GetNextIndex(int index) const;
  int GetPrevIndex(int index) const;

  char m_szName[kNameSize];

 private:
  std::vector<MONITOR_INFO> records_;
};

}  // namespace vantry
