// The exports: each forwards to the function that does its work, over
// the process's one library state. Nothing throws across the library
// boundary: a failure leaves the state as safe as it was.
#include "hooklib/hook_control.h"
#include "hooklib/hook_thread.h"
#include "hooklib/keyhold.h"
#include "hooklib/keyhold_process.h"
#include "hooklib/library_state.h"
#include "hooklib/module_path.h"
#include "hooklib/show_command_list.h"

namespace vantry {

KeyholdProcess& TheKeyholdProcess() {
  static KeyholdProcess process;
  return process;
}

}  // namespace vantry

using vantry::TheKeyholdProcess;

void sa_initCmdTextMap() {
  try {
    vantry::KeyholdProcess& process = TheKeyholdProcess();
    vantry::LoadMaps(process.state, vantry::GetModulePath(process.moduleFile, "command.tbl"),
                     vantry::GetModulePath(process.moduleFile, "keymap.dat"));
  } catch (...) {
    // Out of memory for the paths: no maps; lookups miss.
  }
}

void sa_termCmdTextMap() { vantry::FreeMaps(TheKeyholdProcess().state); }

int KH_initHook(HWND notify) {
  vantry::KeyholdProcess& process = TheKeyholdProcess();
  return vantry::StartHook(process.state, process.hookHost, notify, process.hookOptions);
}

BOOL KH_termHook() { return vantry::StopHook(TheKeyholdProcess().state); }

BOOL KH_setChordHandler(KH_CHORD_HANDLER handler, void* context) {
  return TheKeyholdProcess().state.chordHandler.Set(handler, context) ? TRUE : FALSE;
}

bool KH_checkHook() { return vantry::CheckHookNow(TheKeyholdProcess().state); }

bool SA_findCommand(UINT virtKey, bool shift, bool ctrl, bool alt, bool win, LPCSTR* text) {
  return vantry::FindCommand(TheKeyholdProcess().state, virtKey, shift, ctrl, alt, win, text);
}

BOOL SA_isCommandText(LPCSTR text) { return vantry::IsCommandText(TheKeyholdProcess().state, text) ? TRUE : FALSE; }

int SA_textToMsg(LPCSTR text) { return vantry::TextToMessage(TheKeyholdProcess().state, text); }

int sa_disableHook() { return vantry::SuspendHook(TheKeyholdProcess().state); }

int sa_enableHook() { return vantry::ResumeHook(TheKeyholdProcess().state); }

bool SA_showCommandList(int monitorCount) {
  try {
    vantry::KeyholdProcess& process = TheKeyholdProcess();
    return vantry::ShowCommandList(process.state, process.keyAssignmentUi,
                                   vantry::GetModulePath(process.moduleFile, "keymap.dat"), monitorCount);
  } catch (...) {
    // Out of memory for the path: nothing shown, nothing changed.
    return false;
  }
}
