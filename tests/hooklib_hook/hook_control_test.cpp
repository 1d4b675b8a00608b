// Installing and removing the hook through the fake host, the suspend counter
// and the key assignment entry that suspends the hook, on a state of the test's own.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "hooklib/hook_control.h"
#include "hooklib/library_state.h"
#include "hooklib/show_command_list.h"
#include "tests/hooklib_hook/library_fixture.h"

namespace hooktest {
namespace {

// Two arbitrary, distinct handles let the tests tell which window the state remembered.
const HWND kNotify = WindowHandle(0x1234);
const HWND kOtherWindow = WindowHandle(0x5678);

using HookInstallTest = LibraryTest;

TEST_F(HookInstallTest, InstallHook_InstallsHookAndRemembersWindow) {
  EXPECT_EQ(vantry::InstallHook(state, &host, kNotify), 1);
  EXPECT_EQ(host.installCount, 1);
  EXPECT_EQ(state.hHook, host.hookToInstall);
  EXPECT_EQ(state.hWndNotify, kNotify);
}

// After a failed install, the state has neither hook nor window, and the later removal is a no-op
// returning 1 that never calls the host.
TEST_F(HookInstallTest, InstallHook_ReturnsZeroAndKeepsNoWindow_WhenInstallationFails) {
  host.hookToInstall = nullptr;
  EXPECT_EQ(vantry::InstallHook(state, &host, kNotify), 0);
  EXPECT_EQ(state.hHook, nullptr);
  EXPECT_EQ(state.hWndNotify, nullptr);
  EXPECT_EQ(vantry::RemoveHook(state, &host), 1);
  EXPECT_TRUE(host.removeCalls.empty());
}

TEST_F(HookInstallTest, InstallHook_ReturnsZero_WithoutHookHost) {
  EXPECT_EQ(vantry::InstallHook(state, nullptr, kNotify), 0);
  EXPECT_EQ(state.hWndNotify, nullptr);
}

// A second install does not ask the host again; it only replaces the notify window. Removal then
// removes the first hook, not the one the host would now hand out.
TEST_F(HookInstallTest, InstallHook_KeepsInstalledHook_WhenCalledAgain) {
  const HHOOK first = host.hookToInstall;
  ASSERT_EQ(vantry::InstallHook(state, &host, kNotify), 1);
  host.hookToInstall = vantry::FakeHookHost::HookHandle(0x2222);
  EXPECT_EQ(vantry::InstallHook(state, &host, kOtherWindow), 1);

  EXPECT_EQ(host.installCount, 1);
  EXPECT_EQ(state.hWndNotify, kOtherWindow);
  EXPECT_NE(vantry::RemoveHook(state, &host), 0);
  EXPECT_EQ(host.removeCalls, std::vector<HHOOK>{first});
  EXPECT_EQ(state.hHook, nullptr);
}

TEST_F(HookInstallTest, RemoveHook_RemovesHookOnce_ThenReturnsOne) {
  ASSERT_EQ(vantry::InstallHook(state, &host, kNotify), 1);
  const HHOOK hook = state.hHook;
  EXPECT_NE(vantry::RemoveHook(state, &host), 0);
  EXPECT_EQ(state.hHook, nullptr);
  EXPECT_EQ(vantry::RemoveHook(state, &host), 1);
  EXPECT_EQ(host.removeCalls, std::vector<HHOOK>{hook});
}

TEST_F(HookInstallTest, RemoveHook_ReturnsOne_WhenNoHookWasInstalled) {
  EXPECT_EQ(vantry::RemoveHook(state, &host), 1);
  EXPECT_TRUE(host.removeCalls.empty());
}

// A failed removal keeps the handle, so a retry removes the same hook and the host sees it twice.
TEST_F(HookInstallTest, RemoveHook_KeepsHandle_WhenRemovalFails) {
  ASSERT_EQ(vantry::InstallHook(state, &host, kNotify), 1);
  const HHOOK hook = state.hHook;
  host.removeResult = FALSE;
  EXPECT_EQ(vantry::RemoveHook(state, &host), 0);
  EXPECT_EQ(state.hHook, hook);

  host.removeResult = TRUE;
  EXPECT_NE(vantry::RemoveHook(state, &host), 0);
  EXPECT_EQ(state.hHook, nullptr);
  EXPECT_EQ(host.removeCalls, (std::vector<HHOOK>{hook, hook}));
}

using SuspendCounterTest = LibraryTest;

TEST_F(SuspendCounterTest, SuspendAndResume_ReturnNewCounter_WithoutBounds) {
  // The fixture's counter starts at 0. Resume decrements it below zero without a floor, and
  // suspend counts back up through 0.
  EXPECT_EQ(vantry::ResumeHook(state), -1);
  EXPECT_EQ(vantry::ResumeHook(state), -2);
  EXPECT_EQ(vantry::SuspendHook(state), -1);
  EXPECT_EQ(vantry::SuspendHook(state), 0);
  EXPECT_EQ(vantry::SuspendHook(state), 1);
  EXPECT_EQ(vantry::SuspendHook(state), 2);
}

TEST_F(SuspendCounterTest, SuspendAndResume_StopAtRangeEnds_InsteadOfOverflowing) {
  // At either end of the int32 range the counter saturates instead of wrapping.
  state.nHookSuspend = INT32_MAX;
  EXPECT_EQ(vantry::SuspendHook(state), INT32_MAX);
  state.nHookSuspend = INT32_MIN;
  EXPECT_EQ(vantry::ResumeHook(state), INT32_MIN);
}

TEST_F(SuspendCounterTest, ShowCommandList_ReturnsFalseAndRestoresCounter) {
  // Each start value, including a negative one, must come back unchanged after the failed call
  // with a null window.
  for (int start : {0, 2, -1}) {
    SCOPED_TRACE(start);
    state.nHookSuspend = start;
    EXPECT_FALSE(vantry::ShowCommandList(state, nullptr, u"keymap.dat", 2));
    EXPECT_EQ(state.nHookSuspend, start);
  }
}

}  // namespace
}  // namespace hooktest
