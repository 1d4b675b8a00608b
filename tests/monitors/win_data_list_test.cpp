/*
 * Tests CWinDataList::Refresh over a FakeDesktop: which windows it keeps, in what order, how
 * titles are cut, that each refresh replaces the last list, and the empty case. Results are read
 * back through GetCount and GetAt.
 */
#include "monitors/win_data_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/fakes/fake_desktop.h"

using vantry::CWinDataList;

namespace {

using vantry::FakeDesktop;
using vantry::MakeRect;
using vantry::WindowSetup;

// Walks GetAt over 0 to GetCount - 1 to give the kept handles in list order.
std::vector<HWND> HandlesOf(const CWinDataList& list) {
  std::vector<HWND> handles;
  for (int i = 0; i < list.GetCount(); ++i) handles.push_back(list.GetAt(i)->m_hWnd);
  return handles;
}

// All windows share one rectangle; rectFails makes reading the window rectangle fail for that
// window.
HWND AddWindow(FakeDesktop& desktop, const std::string& title, LONG style, LONG exStyle = 0, HWND owner = nullptr,
               bool rectFails = false) {
  WindowSetup setup;
  setup.title = title;
  setup.normalRect = MakeRect(10, 10, 110, 110);
  setup.style = style;
  setup.exStyle = exStyle;
  setup.owner = owner;
  setup.windowRectFails = rectFails;
  return desktop.AddWindow(setup);
}

constexpr LONG kVisible = WS_VISIBLE;

// Of eight windows three are kept, in the order they were added: dropped are the tool window, the
// hidden ones, the window owned by a visible window and the one whose rectangle cannot be read,
// while a visible window owned by a hidden window is kept. GetAt gives null outside 0 to 2.
TEST(WinDataListTest, Refresh_KeepsOnlyOrdinaryWindows_InEnumerationOrder) {
  FakeDesktop desktop;
  const HWND plain = AddWindow(desktop, "plain", kVisible);
  AddWindow(desktop, "tool", kVisible, WS_EX_TOOLWINDOW);
  const HWND hidden = AddWindow(desktop, "hidden", 0);
  AddWindow(desktop, "owned by visible", kVisible, 0, plain);
  const HWND ownedByHidden = AddWindow(desktop, "owned by hidden", kVisible, 0, hidden);
  AddWindow(desktop, "no rect", kVisible, 0, nullptr, true);
  AddWindow(desktop, "hidden tool", 0, WS_EX_TOOLWINDOW);
  const HWND last = AddWindow(desktop, "last", kVisible | WS_MAXIMIZEBOX);

  CWinDataList list(desktop);
  EXPECT_EQ(list.Refresh(), 3);
  EXPECT_EQ(HandlesOf(list), (std::vector<HWND>{plain, ownedByHidden, last}));
  EXPECT_EQ(list.GetAt(0)->m_strTitle, "plain");
  EXPECT_EQ(list.GetAt(1)->m_strTitle, "owned by hidden");
  EXPECT_EQ(list.GetAt(2)->m_strTitle, "last");
  EXPECT_EQ(list.GetAt(3), nullptr);
  EXPECT_EQ(list.GetAt(-1), nullptr);
}

// The shell's taskbars and desktop, and Wine's own tray window, are visible,
// unowned, ordinary-looking windows: only their class tells them apart.
TEST(WinDataListTest, Refresh_LeavesOutTheShellsTaskbarAndDesktopWindows_AndWinesTray) {
  FakeDesktop desktop;
  std::vector<HWND> kept;
  for (const char* className : {"Shell_TrayWnd", "Notepad", "Shell_SecondaryTrayWnd", "Progman", "WorkerW",
                                "__winex11_standalone_tray", "Shell_TrayWndX", "progman2", "CabinetWClass"}) {
    WindowSetup setup;
    setup.title = className;
    setup.className = className;
    setup.normalRect = MakeRect(0, 0, 100, 100);
    const HWND hwnd = desktop.AddWindow(setup);
    const std::string name = className;
    // Names that only resemble a left-out class, by a suffix or by case, are kept, so only exact
    // class names are dropped.
    if (name == "Notepad" || name == "Shell_TrayWndX" || name == "progman2" || name == "CabinetWClass") {
      kept.push_back(hwnd);
    }
  }
  CWinDataList list(desktop);
  list.Refresh();
  EXPECT_EQ(HandlesOf(list), kept);
}

// The second refresh counts one window, not two, so the list is rebuilt rather than added to.
TEST(WinDataListTest, Refresh_ReplacesThePreviousSnapshot) {
  FakeDesktop desktop;
  const HWND first = AddWindow(desktop, "first", kVisible);
  CWinDataList list(desktop);
  EXPECT_EQ(list.Refresh(), 1);
  const HWND second = AddWindow(desktop, "second", kVisible);
  desktop.RemoveWindow(first);
  EXPECT_EQ(list.Refresh(), 1);
  EXPECT_EQ(HandlesOf(list), (std::vector<HWND>{second}));
}

// A 300-character title comes back as its first 255 characters.
TEST(WinDataListTest, Refresh_KeepsAtMost255TitleBytes) {
  FakeDesktop desktop;
  AddWindow(desktop, std::string(300, 't'), kVisible);
  CWinDataList list(desktop);
  ASSERT_EQ(list.Refresh(), 1);
  EXPECT_EQ(list.GetAt(0)->m_strTitle, std::string(255, 't'));
}

TEST(WinDataListTest, Refresh_GivesAnEmptyList_OnAnEmptyDesktop) {
  FakeDesktop desktop;
  CWinDataList list(desktop);
  EXPECT_EQ(list.Refresh(), 0);
  EXPECT_EQ(list.GetCount(), 0);
}

}  // namespace
