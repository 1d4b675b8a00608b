// The library's exports that the program calls, behind an interface so that
// the main dialog's logic can be driven by a fake in the unit tests. The
// Windows build forwards to Keyhold.dll (keyhold_library_win32.cpp).
#pragma once

#include <string>

#include "hooklib/chord_handler.h"
#include "platform/win_types.h"

namespace vantry {

class IKeyholdLibrary {
 public:
  virtual ~IKeyholdLibrary() = default;

  virtual void InitCmdTextMap() = 0;  // sa_initCmdTextMap
  virtual void TermCmdTextMap() = 0;  // sa_termCmdTextMap
  virtual int InitHook(HWND notify) = 0;  // KH_initHook
  virtual BOOL TermHook() = 0;  // KH_termHook
  virtual bool CheckHook() = 0;  // KH_checkHook
  // KH_setChordHandler: the hook's thread offers each chord to `handler`
  // first (null: none); returns once no call of the one it replaces is under way.
  virtual bool SetChordHandler(KH_CHORD_HANDLER handler, void* context) = 0;
  virtual int TextToMsg(const char* text) = 0;  // SA_textToMsg
  // SA_isCommandText: true only for a text the key map handed out (its
  // address is compared, the text is not read). Any program can post
  // WM_CHORD_COMMAND; a text that fails this is never read.
  virtual bool IsCommandText(const char* text) = 0;
  virtual bool ShowCommandList(int monitorCount) = 0;  // SA_showCommandList
  // SA_takeLoadNotice: the next thing the last load of keymap.dat and
  // command.tbl must tell the user (title and text in code page 932); false
  // when nothing is left. Each notice is handed out once.
  virtual bool TakeLoadNotice(std::string* title, std::string* text) = 0;
};

}  // namespace vantry
