/*
 * Drives EnumerateMonitors and AppendMonitorRecord with FakeDesktop. Each monitor the fake reports
 * becomes one MONITOR_INFO record, numbered in enumeration order. The record is paired, by device
 * name without regard to case, with the display device that drives it and that device's current
 * mode, and the enumerated display flags are written into the mode. The virtual-screen rectangle
 * comes from system metrics queried after the monitors. The list's records are replaced while its
 * name is kept. A monitor whose device or mode cannot be found gets a zeroed device and mode that
 * carry only their record sizes and the flags.
 */
#include "monitors/monitor_enum.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/fakes/fake_desktop.h"

using vantry::AppendMonitorRecord;
using vantry::AttachedMonitor;
using vantry::CMonitorInfoArray;
using vantry::EnumerateMonitors;
using vantry::MONITOR_INFO;

namespace {

using vantry::FakeDesktop;
using vantry::MakeRect;

const RECT kPrimary = MakeRect(0, 0, 1024, 768);
const RECT kRight = MakeRect(1024, 0, 1824, 600);
const RECT kLeft = MakeRect(-1280, 0, 0, 1024);

// DeviceName is a fixed 32-byte field that may fill every byte without a NUL, so strnlen bounds
// the read.
std::string DeviceNameOf(const MONITOR_INFO& record) {
  return std::string(record.displayDevice.DeviceName, strnlen(record.displayDevice.DeviceName, 32));
}

// Reads the four bytes at offset 544 of the raw record as a little-endian value. That is where
// dmDisplayFlags sits, as the record layout test in monitor_info_test shows, so this checks the
// stored bytes rather than the field.
DWORD DisplayFlagsAtOffset544(const MONITOR_INFO& record) {
  unsigned char bytes[sizeof(MONITOR_INFO)];
  std::memcpy(bytes, &record, sizeof bytes);
  return static_cast<DWORD>(bytes[544]) | static_cast<DWORD>(bytes[545]) << 8 |
         static_cast<DWORD>(bytes[546]) << 16 | static_cast<DWORD>(bytes[547]) << 24;
}

TEST(EnumerateMonitorsTest, GivesOneRecordPerMonitor_InEnumerationOrder) {
  FakeDesktop desktop;
  // AddAttachedMonitors names the devices DISPLAY1, DISPLAY2 and so on in order, each at 32 bits
  // and 60 Hz with the monitor's size and position as its mode.
  desktop.AddAttachedMonitors({kPrimary, kRight, kLeft});
  CMonitorInfoArray list;
  RECT screen{};
  EnumerateMonitors(desktop, &screen, &list);

  ASSERT_EQ(list.GetSize(), 3);
  const RECT rects[] = {kPrimary, kRight, kLeft};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(list[i].nIndex, i);
    EXPECT_EQ(list[i].rcMonitor, rects[i]);
    EXPECT_EQ(DeviceNameOf(list[i]), "\\\\.\\DISPLAY" + std::to_string(i + 1));
    EXPECT_EQ(list[i].displayDevice.cb, 424u);
    EXPECT_EQ(list[i].devMode.dmSize, 156u);
    EXPECT_EQ(list[i].devMode.dmPelsWidth, static_cast<DWORD>(rects[i].right - rects[i].left));
    EXPECT_EQ(list[i].devMode.dmPelsHeight, static_cast<DWORD>(rects[i].bottom - rects[i].top));
    EXPECT_EQ(list[i].devMode.dmBitsPerPel, 32u);
    EXPECT_EQ(list[i].devMode.dmDisplayFrequency, 60u);
    EXPECT_EQ(list[i].devMode.dmPosition.x, rects[i].left);
    EXPECT_EQ(DisplayFlagsAtOffset544(list[i]), 0x00180000u);
  }
  // The flags go into dmDisplayFlags; dmFields keeps what the system gave.
  EXPECT_EQ(list[0].devMode.dmFields, FakeDesktop::MakeMode(1, 1, 32, 60, 0, 0).dmFields);
  // The left monitor makes the virtual screen start at a negative x.
  EXPECT_EQ(screen, MakeRect(-1280, 0, 1824, 1024));
}

TEST(EnumerateMonitorsTest, OneMonitor_GivesOneRecordAndItsRectAsVirtualScreen) {
  FakeDesktop desktop;
  desktop.AddAttachedMonitors({kPrimary});
  CMonitorInfoArray list;
  RECT screen{};
  EnumerateMonitors(desktop, &screen, &list);
  ASSERT_EQ(list.GetSize(), 1);
  EXPECT_EQ(list[0].nIndex, 0);
  EXPECT_EQ(list[0].rcMonitor, kPrimary);
  EXPECT_EQ(screen, kPrimary);
}

TEST(EnumerateMonitorsTest, QueriesTheVirtualScreenAfterTheMonitors_OriginFirst) {
  FakeDesktop desktop;
  desktop.AddAttachedMonitors({kPrimary});
  // Metrics that differ from the monitor's rectangle show that the screen comes from them: origin
  // -10,-20 plus size 300x400 gives -10,-20,290,380.
  desktop.SetSystemMetric(SM_XVIRTUALSCREEN, -10);
  desktop.SetSystemMetric(SM_YVIRTUALSCREEN, -20);
  desktop.SetSystemMetric(SM_CXVIRTUALSCREEN, 300);
  desktop.SetSystemMetric(SM_CYVIRTUALSCREEN, 400);
  CMonitorInfoArray list;
  RECT screen{};
  EnumerateMonitors(desktop, &screen, &list);
  EXPECT_EQ(screen, MakeRect(-10, -20, 290, 380));
  EXPECT_EQ(desktop.MetricQueries(),
            (std::vector<int>{SM_XVIRTUALSCREEN, SM_YVIRTUALSCREEN, SM_CXVIRTUALSCREEN, SM_CYVIRTUALSCREEN}));
}

TEST(EnumerateMonitorsTest, ReplacesEveryRecord_AndKeepsTheName) {
  FakeDesktop desktop;
  desktop.AddAttachedMonitors({kRight});
  CMonitorInfoArray list;
  MONITOR_INFO stale;
  // Both stale records are filled with 0xAB and are replaced by the single fresh one. The name set
  // beforehand survives.
  std::memset(&stale, 0xAB, sizeof stale);
  list.Add(stale);
  list.Add(stale);
  list.SetName("Saved");
  RECT screen{};
  EnumerateMonitors(desktop, &screen, &list);
  ASSERT_EQ(list.GetSize(), 1);
  EXPECT_EQ(list[0].rcMonitor, kRight);
  EXPECT_EQ(list[0].nIndex, 0);
  EXPECT_STREQ(list.GetName(), "Saved");
}

TEST(EnumerateMonitorsTest, GivesAnEmptyList_WhenTheSystemReportsNoMonitors) {
  FakeDesktop desktop;
  CMonitorInfoArray list;
  list.Add(MONITOR_INFO{});
  // The screen starts nonzero to show that it is overwritten, with all zeros, when there is no
  // monitor.
  RECT screen{1, 1, 1, 1};
  EnumerateMonitors(desktop, &screen, &list);
  EXPECT_EQ(list.GetSize(), 0);
  EXPECT_EQ(screen, MakeRect(0, 0, 0, 0));
}

// Several adapters: the system lists a detached device first, and the
// monitors are driven by devices that are not at their own ordinal.
TEST(EnumerateMonitorsTest, PairsEachMonitorWithTheDeviceThatDrivesIt_WhenTheFirstDeviceIsDetached) {
  FakeDesktop desktop;
  // The records follow the monitors' order, DISPLAY3 and then DISPLAY2, not the devices' order.
  // The detached DISPLAY1 is paired with nothing.
  desktop.AddDisplayDevice("\\\\.\\DISPLAY1", 0);  // not on the desktop, no mode
  desktop.AddDisplayDevice("\\\\.\\DISPLAY2", DISPLAY_DEVICE_ATTACHED_TO_DESKTOP,
                           FakeDesktop::MakeMode(800, 600, 16, 75, 1024, 0));
  desktop.AddDisplayDevice("\\\\.\\DISPLAY3", DISPLAY_DEVICE_ATTACHED_TO_DESKTOP | DISPLAY_DEVICE_PRIMARY_DEVICE,
                           FakeDesktop::MakeMode(1024, 768, 32, 60, 0, 0));
  desktop.AddMonitor(kPrimary, "\\\\.\\DISPLAY3");
  desktop.AddMonitor(kRight, "\\\\.\\DISPLAY2");

  CMonitorInfoArray list;
  RECT screen{};
  EnumerateMonitors(desktop, &screen, &list);

  ASSERT_EQ(list.GetSize(), 2);
  EXPECT_EQ(list[0].nIndex, 0);
  EXPECT_EQ(DeviceNameOf(list[0]), "\\\\.\\DISPLAY3");
  EXPECT_EQ(list[0].displayDevice.StateFlags, DISPLAY_DEVICE_ATTACHED_TO_DESKTOP | DISPLAY_DEVICE_PRIMARY_DEVICE);
  EXPECT_EQ(list[0].devMode.dmPelsWidth, 1024u);
  EXPECT_EQ(list[0].devMode.dmBitsPerPel, 32u);
  EXPECT_EQ(list[1].nIndex, 1);
  EXPECT_EQ(DeviceNameOf(list[1]), "\\\\.\\DISPLAY2");
  EXPECT_EQ(list[1].devMode.dmPelsWidth, 800u);
  EXPECT_EQ(list[1].devMode.dmBitsPerPel, 16u);
  EXPECT_EQ(list[1].devMode.dmDisplayFrequency, 75u);
  EXPECT_EQ(list[1].devMode.dmPosition.x, 1024);
  EXPECT_EQ(DisplayFlagsAtOffset544(list[1]), 0x00180000u);
}

TEST(EnumerateMonitorsTest, LeavesDeviceAndModeEmpty_WhenNoDeviceHasTheMonitorsName) {
  FakeDesktop desktop;
  desktop.AddAttachedMonitors({kPrimary});
  desktop.AddMonitor(kRight, "\\\\.\\DISPLAY9");  // no such device
  desktop.AddMonitor(kLeft, "");                   // the monitor's device cannot be read

  CMonitorInfoArray list;
  RECT screen{};
  EnumerateMonitors(desktop, &screen, &list);

  ASSERT_EQ(list.GetSize(), 3);
  for (int i = 1; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(list[i].nIndex, i);
    EXPECT_EQ(list[i].rcMonitor, i == 1 ? kRight : kLeft);
    DISPLAY_DEVICEA emptyDevice{};
    emptyDevice.cb = 424;
    // An unmatched device is all zero apart from cb. The mode is all zero apart from dmSize and
    // the enumerated flags.
    EXPECT_EQ(std::memcmp(&list[i].displayDevice, &emptyDevice, sizeof emptyDevice), 0);
    DEVMODEA zeroMode{};
    zeroMode.dmSize = 156;
    zeroMode.dmDisplayFlags = 0x00180000;
    EXPECT_EQ(std::memcmp(&list[i].devMode, &zeroMode, sizeof zeroMode), 0);
  }
}

TEST(EnumerateMonitorsTest, KeepsAZeroMode_WhenTheDevicesModeCannotBeRead) {
  FakeDesktop desktop;
  desktop.AddDisplayDevice("\\\\.\\DISPLAY1", DISPLAY_DEVICE_ATTACHED_TO_DESKTOP);  // no current mode
  desktop.AddMonitor(kPrimary, "\\\\.\\DISPLAY1");
  CMonitorInfoArray list;
  RECT screen{};
  EnumerateMonitors(desktop, &screen, &list);
  ASSERT_EQ(list.GetSize(), 1);
  // The device is still paired by name; only its mode falls back to the zeroed one.
  EXPECT_EQ(DeviceNameOf(list[0]), "\\\\.\\DISPLAY1");
  DEVMODEA zeroMode{};
  zeroMode.dmSize = 156;
  zeroMode.dmDisplayFlags = 0x00180000;
  EXPECT_EQ(std::memcmp(&list[0].devMode, &zeroMode, sizeof zeroMode), 0);
}

TEST(EnumerateMonitorsTest, MatchesDeviceNamesWithoutRegardToCase) {
  FakeDesktop desktop;
  desktop.AddDisplayDevice("\\\\.\\DISPLAY1", DISPLAY_DEVICE_ATTACHED_TO_DESKTOP,
                           FakeDesktop::MakeMode(1024, 768, 32, 60, 0, 0));
  // The monitor's lowercase name matches the device, and the record keeps the device's own
  // spelling.
  desktop.AddMonitor(kPrimary, "\\\\.\\display1");
  CMonitorInfoArray list;
  RECT screen{};
  EnumerateMonitors(desktop, &screen, &list);
  ASSERT_EQ(list.GetSize(), 1);
  EXPECT_EQ(DeviceNameOf(list[0]), "\\\\.\\DISPLAY1");
  EXPECT_EQ(list[0].devMode.dmPelsWidth, 1024u);
}

TEST(AppendMonitorRecordTest, AppendsAtTheNextOrdinal) {
  FakeDesktop desktop;
  desktop.AddDisplayDevice("\\\\.\\DISPLAY1", DISPLAY_DEVICE_ATTACHED_TO_DESKTOP,
                           FakeDesktop::MakeMode(800, 600, 32, 60, 1024, 0));
  CMonitorInfoArray list;
  // Two records are already in the list, so the appended one gets nIndex 2, the list's size before
  // the append. Its mode is the named device's, 800 wide.
  list.Add(MONITOR_INFO{});
  list.Add(MONITOR_INFO{});
  AppendMonitorRecord(desktop, AttachedMonitor{"\\\\.\\DISPLAY1", kRight, kRight}, &list);
  ASSERT_EQ(list.GetSize(), 3);
  EXPECT_EQ(list[2].nIndex, 2);
  EXPECT_EQ(list[2].rcMonitor, kRight);
  EXPECT_EQ(list[2].devMode.dmPelsWidth, 800u);
}

}  // namespace
