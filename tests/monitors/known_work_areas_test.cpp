// The monitors' work areas read with the monitor list, so that a move asks
// the system nothing about monitors: what is read, what a move is answered,
// and what still goes to the system.
#include "monitors/known_work_areas.h"

#include <gtest/gtest.h>

#include "monitors/monitor_enum.h"
#include "tests/fakes/counting_window_services.h"
#include "tests/fakes/fake_desktop.h"

using vantry::CMonitorInfoArray;
using vantry::EnumerateMonitors;

namespace vantry {
namespace {

// No work area is set for the primary, so its work area equals its rectangle; only the right
// monitor has one of its own.
const RECT kPrimary = MakeRect(0, 0, 1024, 768);
const RECT kRight = MakeRect(1024, 0, 1824, 600);
// The right monitor's taskbar, 40 pixels along its bottom edge.
const RECT kRightWork = MakeRect(1024, 0, 1824, 560);

// The monitor list comes from EnumerateMonitors over the fake. counted wraps the same desktop and
// counts each call by name. The tests read those counts through calls() and Total() and reset them
// with Forget().
class KnownWorkAreasTest : public ::testing::Test {
 protected:
  KnownWorkAreasTest() {
    desktop.AddAttachedMonitors({kPrimary, kRight});
    desktop.SetMonitorWorkArea(kRight, kRightWork);
    RECT virtualScreen{};
    EnumerateMonitors(desktop, &virtualScreen, &monitors);
  }

  FakeDesktop desktop;
  CountingWindowServices counted{desktop};
  CMonitorInfoArray monitors;
};

TEST_F(KnownWorkAreasTest, ReadsEachMonitorsWorkAreaOnce_AndAnswersMovesWithoutAskingAgain) {
  // Read asks once per monitor in the list: two monitors, two GetMonitorInfo calls.
  const KnownWorkAreas known = KnownWorkAreas::Read(counted, monitors);
  EXPECT_EQ(counted.calls().at("GetMonitorInfo"), 2);
  counted.Forget();

  // The wrapper answers from known when the rectangle is exactly a listed monitor's. With the
  // counts reset, Total staying at 0 proves that neither answer reached the system.
  WindowServicesWithKnownWorkAreas windows(counted, known);
  RECT work{};
  ASSERT_TRUE(windows.GetMonitorWorkArea(kRight, &work));
  EXPECT_EQ(work, kRightWork);
  ASSERT_TRUE(windows.GetMonitorWorkArea(kPrimary, &work));
  EXPECT_EQ(work, kPrimary);
  EXPECT_EQ(counted.Total(), 0);
}

TEST_F(KnownWorkAreasTest, ARectangleThatIsNoMonitorOfTheList_IsAskedOfTheSystem) {
  const KnownWorkAreas known = KnownWorkAreas::Read(counted, monitors);
  counted.Forget();
  RECT work{};
  // Find matches only whole monitor rectangles, so a window rectangle inside the right monitor is
  // not found. The wrapper asks the system for it, and exactly once.
  EXPECT_FALSE(known.Find(MakeRect(1100, 10, 1200, 110), &work));

  WindowServicesWithKnownWorkAreas windows(counted, known);
  ASSERT_TRUE(windows.GetMonitorWorkArea(MakeRect(1100, 10, 1200, 110), &work));
  EXPECT_EQ(work, kRightWork);
  EXPECT_EQ(counted.calls().at("GetMonitorInfo"), 1);
}

TEST_F(KnownWorkAreasTest, AWorkAreaThatCouldNotBeRead_IsNotKept_AndIsAskedOnEachMove) {
  // With the reads failing, nothing is kept for the monitor. The wrapper then passes each later
  // question to the system, which answers once the failure is switched off.
  counted.failWorkAreas = true;
  const KnownWorkAreas known = KnownWorkAreas::Read(counted, monitors);
  RECT work{};
  EXPECT_FALSE(known.Find(kRight, &work));

  counted.failWorkAreas = false;
  counted.Forget();
  WindowServicesWithKnownWorkAreas windows(counted, known);
  ASSERT_TRUE(windows.GetMonitorWorkArea(kRight, &work));
  EXPECT_EQ(work, kRightWork);
  EXPECT_EQ(counted.calls().at("GetMonitorInfo"), 1);
}

TEST_F(KnownWorkAreasTest, NoneKnown_EveryQuestionGoesToTheSystem) {
  // A default-constructed KnownWorkAreas holds nothing, so every question passes through.
  const KnownWorkAreas none;
  WindowServicesWithKnownWorkAreas windows(counted, none);
  RECT work{};
  ASSERT_TRUE(windows.GetMonitorWorkArea(kRight, &work));
  EXPECT_EQ(work, kRightWork);
  EXPECT_EQ(counted.calls().at("GetMonitorInfo"), 1);
}

}  // namespace
}  // namespace vantry
