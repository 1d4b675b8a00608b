// The hook's decision for each key event, driven through the fake hook host
// over a library state with its maps loaded from files.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "hooklib/chord_msg.h"
#include "hooklib/hook_control.h"
#include "hooklib/hook_handler.h"
#include "hooklib/library_state.h"
#include "tests/hooklib_hook/library_fixture.h"

using vantry::CHORD_MSG_RUNPROGRAM;
using vantry::CMD_ICONIC;
using vantry::CMD_MAXIMIZE;
using vantry::CMD_MINIMIZE_NORMAL;
using vantry::CMD_MOVENEXTSCREEN;
using vantry::CMD_MOVEPREVSCREEN;
using vantry::CMD_NORMAL;
using vantry::WM_CHORD_COMMAND;

namespace hooktest {
namespace {

using vantry::HandleKeyEvent;
using vantry::KeyEvent;

// The virtual-key code of F1. kSystemEvent is an lParam the tests expect to reach the next hook
// unchanged.
constexpr DWORD kF1 = 112;
constexpr LPARAM kSystemEvent = 0x7E57;
const HWND kNotify = WindowHandle(0x1234);

class HookHandlerTest : public LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    // The first command.tbl line is a comment line, and the alias "Next screen" lets a keymap line
    // name its command by alias.
    WriteBesideModule("command.tbl", {"# readable names", "Next screen,CMD_MOVENEXTSCREEN"});
    // The F1 lines differ only in modifiers, including one with none, so the cases can show which
    // modifiers count toward a chord.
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
    // The install's own records are cleared so each test sees only the events it sends.
    host.ClearRecords();
  }

  // By default the event is a key-down with HC_ACTION, the code under which the handler acts.
  LRESULT Send(DWORD virtKey, WPARAM message = WM_KEYDOWN, int code = HC_ACTION) {
    return HandleKeyEvent(host, state, KeyEvent{code, message, virtKey, kSystemEvent});
  }

  // The command text posted by the only message so far, or "" when none was posted.
  std::string PostedText() const {
    if (host.posted.empty()) return "";
    // wParam carries the address of the command text, read here as a C string. It stays valid only
    // while the key map does.
    return reinterpret_cast<const char*>(host.posted.back().wParam);
  }

  // The event went on to the next hook unchanged and its result came back.
  void ExpectPassedOn(LRESULT result, int code = HC_ACTION, WPARAM message = WM_KEYDOWN) {
    // A passed event returns exactly what the next hook returned. It is handed on once with the
    // hook handle, code, message and lParam intact, and nothing is posted.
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
  // A result of 1 swallows the key, so no later hook or window sees it.
  EXPECT_EQ(Send(kF1), 1);

  EXPECT_TRUE(host.passed.empty());
  ASSERT_EQ(host.posted.size(), 1u);
  EXPECT_EQ(host.posted[0].hwnd, kNotify);
  EXPECT_EQ(host.posted[0].message, static_cast<UINT>(WM_CHORD_COMMAND));
  EXPECT_EQ(host.posted[0].lParam, 0);
  // The text is the key map's own, not a copy the program would have to free.
  LPCSTR mapText = nullptr;
  ASSERT_TRUE(vantry::FindCommand(state, kF1, false, true, false, false, &mapText));
  // Pointer equality, not string equality, shows the posted text is the map's own storage.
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
  // Only bit 0x8000 of a key state marks the key as held: 0x0001 and 0x7FFF are not held, while
  // 0x8001 is.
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
    // Each case starts with no keys held and empty records.
    host.ReleaseAll();
    host.ClearRecords();
    // The binding named state shadows the fixture's state only within this one statement.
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
  // Alt chords arrive as WM_SYSKEYDOWN, and they are looked up like key-downs.
  EXPECT_EQ(Send('X', WM_SYSKEYDOWN), 1);
  EXPECT_EQ(PostedText(), "CMD_MOVEPREVSCREEN");
}

TEST_F(HookHandlerTest, HandleKeyEvent_PassesKeyUps_OfAssignedChords) {
  host.Hold(VK_CONTROL);
  // Key-ups of assigned chords pass through, so only the key-down is swallowed.
  ExpectPassedOn(Send(kF1, WM_KEYUP), HC_ACTION, WM_KEYUP);

  host.ClearRecords();
  host.Hold(VK_MENU);
  ExpectPassedOn(Send('X', WM_SYSKEYUP), HC_ACTION, WM_SYSKEYUP);
}

TEST_F(HookHandlerTest, HandleKeyEvent_PassesEvent_WhenCodeIsNotAction) {
  host.Hold(VK_CONTROL);
  // Any code other than HC_ACTION passes the event on with that same code.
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
  // An auto-repeat counts as a new key-down, so each one posts its own message.
  EXPECT_EQ(host.posted.size(), 3u);
}

TEST_F(HookHandlerTest, HandleKeyEvent_FollowsSuspendCounter) {
  host.Hold(VK_CONTROL);
  struct Step {
    int (*change)(vantry::HookSharedState&);
    int counter;
    bool hotkeysWork;
  };
  // Hotkeys work only while the counter is 0 or below: at -1 they still act, and at 1 or 2 every
  // event passes.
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
  // Once the maps are freed, no chord can match, so even the assigned Ctrl+F1 passes.
  vantry::FreeMaps(state);
  host.Hold(VK_CONTROL);
  ExpectPassedOn(Send(kF1));
}

// ---- the program's chord handler on the hook's thread ----

// What a handler was offered, and what it answers.
struct Offered {
  // TRUE means the handler takes the chord and nothing is posted; the default keeps that.
  BOOL answer = TRUE;
  std::vector<std::pair<std::string, int>> chords;  // text, message number
  // The offered texts' addresses, asked about once the call is over (a
  // handler calls nothing of the library).
  std::vector<const char*> addresses;
};

// The handler receives the Offered record as its context. It logs the text, number and address,
// then returns the configured answer.
BOOL RecordOffer(LPCSTR text, int message, void* context) {
  auto* offered = static_cast<Offered*>(context);
  offered->chords.emplace_back(text, message);
  offered->addresses.push_back(text);
  return offered->answer;
}

TEST_F(HookHandlerTest, HandleKeyEvent_OffersTheChordToTheHandler_WhichTakesItOrHasItPosted) {
  Offered offered;
  ASSERT_TRUE(state.chordHandler.Set(RecordOffer, &offered));
  host.Hold(VK_CONTROL);

  struct Step {
    const char* name;
    BOOL answer;
    bool posted;
  };
  const Step steps[] = {{"taken: nothing posted", TRUE, false}, {"declined: posted as before", FALSE, true}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    offered.answer = step.answer;
    offered.chords.clear();
    host.ClearRecords();
    // Taken or declined, the key is swallowed; only the post depends on the answer.
    EXPECT_EQ(Send(kF1), 1);
    EXPECT_TRUE(host.passed.empty());
    ASSERT_EQ(offered.chords.size(), 1u);
    EXPECT_EQ(offered.chords[0], (std::pair<std::string, int>{"CMD_ICONIC", CMD_ICONIC}));
    EXPECT_EQ(host.posted.size(), step.posted ? 1u : 0u);
    if (step.posted) {
      EXPECT_EQ(PostedText(), "CMD_ICONIC");
    }
  }
  // The key map's own text, not a copy.
  ASSERT_EQ(offered.addresses.size(), 2u);
  // Both offered addresses must lie in the key map's own text, which is checked after the calls.
  for (const char* address : offered.addresses) EXPECT_TRUE(vantry::IsCommandText(state, address));

  // A launch is offered with the number that names no command; keys the key
  // map does not hold are offered nothing.
  offered.chords.clear();
  host.ReleaseAll();
  // All four modifiers with A match the program line, so the offer carries CHORD_MSG_RUNPROGRAM. Q
  // matches nothing and is never offered.
  for (int key : {VK_SHIFT, VK_CONTROL, VK_MENU, VK_LWIN}) host.Hold(key);
  Send('A');
  host.ReleaseAll();
  Send('Q');
  EXPECT_EQ(offered.chords,
            (std::vector<std::pair<std::string, int>>{{"notepad.exe,C:\\memo.txt", CHORD_MSG_RUNPROGRAM}}));

  // Withdrawn: every chord is posted again.
  ASSERT_TRUE(state.chordHandler.Set(nullptr, nullptr));
  offered.chords.clear();
  host.ClearRecords();
  host.Hold(VK_CONTROL);
  EXPECT_EQ(Send(kF1), 1);
  EXPECT_TRUE(offered.chords.empty());
  EXPECT_EQ(PostedText(), "CMD_ICONIC");
}

// The program withdraws its handler before it frees what the handler's
// context points to: the withdrawal must wait for a call under way on the
// hook's thread, and no call may begin with the old handler after it.
TEST(ChordHandlerSlot, SetWaitsForTheCallUnderWay_AndNoLaterCallSeesTheOldHandler) {
  // The handler blocks until the gate opens. entered signals that a call is under way, and calls
  // counts how many began.
  struct Gate {
    std::mutex mutex;
    std::condition_variable changed;
    bool entered = false;
    bool open = false;
    int calls = 0;
  } gate;
  auto blocking = [](LPCSTR, int, void* context) -> BOOL {
    auto* g = static_cast<Gate*>(context);
    std::unique_lock<std::mutex> lock(g->mutex);
    ++g->calls;
    g->entered = true;
    g->changed.notify_all();
    // Every wait is bounded at 10 seconds so a failing test ends instead of hanging.
    g->changed.wait_for(lock, std::chrono::seconds(10), [g] { return g->open; });
    return TRUE;
  };
  vantry::ChordHandlerSlot slot;
  ASSERT_TRUE(slot.Set(blocking, &gate));

  std::thread hook([&slot] { EXPECT_TRUE(slot.Offer("CMD_NORMAL", CMD_NORMAL)); });
  {
    std::unique_lock<std::mutex> lock(gate.mutex);
    // The test waits until the hook thread is inside the handler before starting the withdrawal.
    ASSERT_TRUE(gate.changed.wait_for(lock, std::chrono::seconds(10), [&] { return gate.entered; }));
  }
  std::atomic<bool> withdrawn{false};
  std::thread program([&] {
    EXPECT_TRUE(slot.Set(nullptr, nullptr));
    withdrawn = true;
  });
  // The 50 ms lets a withdrawal that does not wait return early and be caught. A pass here is
  // evidence, not proof.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(withdrawn) << "the handler was withdrawn while a call was under way";
  {
    std::lock_guard<std::mutex> lock(gate.mutex);
    // Opening the gate finishes the call under way, which must let the withdrawal return.
    gate.open = true;
    gate.changed.notify_all();
  }
  program.join();
  hook.join();
  EXPECT_TRUE(withdrawn);
  // After the withdrawal an offer returns FALSE without calling the old handler, so calls stays at
  // 1.
  EXPECT_FALSE(slot.Offer("CMD_NORMAL", CMD_NORMAL));
  EXPECT_EQ(gate.calls, 1);
}

}  // namespace
}  // namespace hooktest
