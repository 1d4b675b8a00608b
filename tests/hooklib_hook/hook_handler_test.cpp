// The hook's decision for each key event, driven through the fake hook host
// over a library state with its maps loaded from files.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "hooklib/chord_msg.h"
#include "hooklib/hook_control.h"
#include "hooklib/hook_handler.h"
#include "hooklib/library_state.h"
#include "tests/hooklib_hook/library_fixture.h"

namespace hooktest {
namespace {

using vantry::HandleKeyEvent;
using vantry::KeyEvent;

constexpr DWORD kF1 = 112;
constexpr LPARAM kSystemEvent = 0x7E57;
const HWND kNotify = WindowHandle(0x1234);

class HookHandlerTest : public LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    WriteBesideModule("command.tbl", {"# readable names", "Next screen,CMD_MOVENEXTSCREEN"});
    WriteBesideModule("keymap.dat", {
                                        "F1,0,1,0,0,CMD_ICONIC",
                                        "F1,0,0,0,1,CMD_MAXIMIZE",
                                        "F1,0,0,0,0,CMD_NORMAL",
                                        "a,1,1,1,1,notepad.exe,C:\\memo.txt",
                                        "x,0,0,1,0,CMD_MOVEPREVSCREEN",
                                        "m,0,1,0,0,Next screen",
                                        "Esc,0,0,0,0,CMD_MINIMIZE_NORMAL",
                                    });
    LoadMaps();
    ASSERT_EQ(vantry::InstallHook(state, &host, kNotify), 1);
    host.ClearRecords();
  }

  LRESULT Send(DWORD virtKey, WPARAM message = WM_KEYDOWN, int code = HC_ACTION) {
    return HandleKeyEvent(host, state, KeyEvent{code, message, virtKey, kSystemEvent});
  }

  // The command text posted by the only message so far, or "" when none was posted.
  std::string PostedText() const {
    if (host.posted.empty()) return "";
    return reinterpret_cast<const char*>(host.posted.back().wParam);
  }

  // The event went on to the next hook unchanged and its result came back.
  void ExpectPassedOn(LRESULT result, int code = HC_ACTION, WPARAM message = WM_KEYDOWN) {
    EXPECT_EQ(result, host.nextHookResult);
    ASSERT_EQ(host.passed.size(), 1u);
    EXPECT_EQ(host.passed[0].hook, state.hHook);
    EXPECT_EQ(host.passed[0].code, code);
    EXPECT_EQ(host.passed[0].wParam, message);
    EXPECT_EQ(host.passed[0].lParam, kSystemEvent);
    EXPECT_TRUE(host.posted.empty());
  }
};

TEST_F(HookHandlerTest, HandleKeyEvent_PostsKeyMapTextAndSwallows_WhenChordIsAssigned) {
  host.Hold(VK_CONTROL);
  EXPECT_EQ(Send(kF1), 1);

  EXPECT_TRUE(host.passed.empty());
  ASSERT_EQ(host.posted.size(), 1u);
  EXPECT_EQ(host.posted[0].hwnd, kNotify);
  EXPECT_EQ(host.posted[0].message, static_cast<UINT>(WM_CHORD_COMMAND));
  EXPECT_EQ(host.posted[0].lParam, 0);
  // The text is the key map's own, not a copy the program would have to free.
  LPCSTR mapText = nullptr;
  ASSERT_TRUE(vantry::FindCommand(state, kF1, false, true, false, false, &mapText));
  EXPECT_EQ(reinterpret_cast<LPCSTR>(host.posted[0].wParam), mapText);
  EXPECT_STREQ(mapText, "CMD_ICONIC");
}

struct ChordCase {
  const char* name;
  std::vector<std::pair<int, SHORT>> keyStates;
  DWORD virtKey;
  const char* expected;  // null: no command, the event passes
};

TEST_F(HookHandlerTest, HandleKeyEvent_LooksUpChordOfHeldModifiers) {
  const SHORT held = static_cast<SHORT>(0x8000);
  const std::vector<ChordCase> cases = {
      {"bare key", {}, kF1, "CMD_NORMAL"},
      {"ctrl", {{VK_CONTROL, held}}, kF1, "CMD_ICONIC"},
      {"left win", {{VK_LWIN, held}}, kF1, "CMD_MAXIMIZE"},
      {"right win is no win", {{VK_RWIN, held}}, kF1, "CMD_NORMAL"},
      {"only bit 0x8000 means held", {{VK_CONTROL, 0x0001}, {VK_LWIN, 0x7FFF}}, kF1, "CMD_NORMAL"},
      {"held with low bits too", {{VK_CONTROL, static_cast<SHORT>(0x8001)}}, kF1, "CMD_ICONIC"},
      {"all four", {{VK_SHIFT, held}, {VK_CONTROL, held}, {VK_MENU, held}, {VK_LWIN, held}}, 'A',
       "notepad.exe,C:\\memo.txt"},
      {"all four with right win", {{VK_SHIFT, held}, {VK_CONTROL, held}, {VK_MENU, held}, {VK_RWIN, held}},
       'A', nullptr},
      {"alias arrives as its command", {{VK_CONTROL, held}}, 'M', "CMD_MOVENEXTSCREEN"},
      {"unassigned modifiers", {{VK_SHIFT, held}}, kF1, nullptr},
      {"unassigned key", {}, 'Q', nullptr},
      {"escape has no key name", {}, VK_ESCAPE, nullptr},
      {"the key named Esc", {}, VK_KANJI, "CMD_MINIMIZE_NORMAL"},
  };
  for (const ChordCase& c : cases) {
    SCOPED_TRACE(c.name);
    host.ReleaseAll();
    host.ClearRecords();
    for (const auto& [virtKey, state] : c.keyStates) host.SetKeyState(virtKey, state);

    const LRESULT result = Send(c.virtKey);
    if (c.expected) {
      EXPECT_EQ(result, 1);
      EXPECT_TRUE(host.passed.empty());
      ASSERT_EQ(host.posted.size(), 1u);
      EXPECT_EQ(PostedText(), c.expected);
    } else {
      ExpectPassedOn(result);
    }
  }
}

TEST_F(HookHandlerTest, HandleKeyEvent_HandlesAltChord_ArrivingAsSysKeyDown) {
  host.Hold(VK_MENU);
  EXPECT_EQ(Send('X', WM_SYSKEYDOWN), 1);
  EXPECT_EQ(PostedText(), "CMD_MOVEPREVSCREEN");
}

TEST_F(HookHandlerTest, HandleKeyEvent_PassesKeyUps_OfAssignedChords) {
  host.Hold(VK_CONTROL);
  ExpectPassedOn(Send(kF1, WM_KEYUP), HC_ACTION, WM_KEYUP);

  host.ClearRecords();
  host.Hold(VK_MENU);
  ExpectPassedOn(Send('X', WM_SYSKEYUP), HC_ACTION, WM_SYSKEYUP);
}

TEST_F(HookHandlerTest, HandleKeyEvent_PassesEvent_WhenCodeIsNotAction) {
  host.Hold(VK_CONTROL);
  for (int code : {-1, 3}) {
    SCOPED_TRACE(code);
    host.ClearRecords();
    ExpectPassedOn(Send(kF1, WM_KEYDOWN, code), code);
  }
}

TEST_F(HookHandlerTest, HandleKeyEvent_PostsOncePerKeyDown_WhenKeyRepeats) {
  host.Hold(VK_CONTROL);
  EXPECT_EQ(Send(kF1), 1);
  EXPECT_EQ(Send(kF1), 1);
  EXPECT_EQ(Send(kF1), 1);
  EXPECT_EQ(host.posted.size(), 3u);
}

TEST_F(HookHandlerTest, HandleKeyEvent_FollowsSuspendCounter) {
  host.Hold(VK_CONTROL);
  struct Step {
    int (*change)(vantry::HookSharedState&);
    int counter;
    bool hotkeysWork;
  };
  const Step steps[] = {
      {vantry::SuspendHook, 1, false}, {vantry::SuspendHook, 2, false}, {vantry::ResumeHook, 1, false},
      {vantry::ResumeHook, 0, true},   {vantry::ResumeHook, -1, true},  {vantry::SuspendHook, 0, true},
      {vantry::SuspendHook, 1, false},
  };
  for (const Step& step : steps) {
    EXPECT_EQ(step.change(state), step.counter);
    SCOPED_TRACE(step.counter);
    host.ClearRecords();
    const LRESULT result = Send(kF1);
    if (step.hotkeysWork) {
      EXPECT_EQ(result, 1);
      EXPECT_EQ(host.posted.size(), 1u);
    } else {
      ExpectPassedOn(result);
    }
  }
}

TEST_F(HookHandlerTest, HandleKeyEvent_PassesEverything_WhenMapsAreGone) {
  vantry::FreeMaps(state);
  host.Hold(VK_CONTROL);
  ExpectPassedOn(Send(kF1));
}

}  // namespace
}  // namespace hooktest
