/*
 * Implements the library interface by forwarding each call to the Keyhold.dll export of the same
 * purpose. Where the interface asks for bool, the export's BOOL result is turned into one.
 */
#include "app/keyhold_library_win32.h"

#include <vector>

#include "hooklib/keyhold.h"

namespace vantry {

void Win32KeyholdLibrary::InitCmdTextMap() { ::sa_initCmdTextMap(); }
void Win32KeyholdLibrary::TermCmdTextMap() { ::sa_termCmdTextMap(); }
int Win32KeyholdLibrary::InitHook(HWND notify) { return ::KH_initHook(notify); }
BOOL Win32KeyholdLibrary::TermHook() { return ::KH_termHook(); }
bool Win32KeyholdLibrary::CheckHook() { return ::KH_checkHook(); }
bool Win32KeyholdLibrary::SetChordHandler(KH_CHORD_HANDLER handler, void* context) {
  return ::KH_setChordHandler(handler, context) != FALSE;
}
int Win32KeyholdLibrary::TextToMsg(const char* text) { return ::SA_textToMsg(text); }
bool Win32KeyholdLibrary::IsCommandText(const char* text) { return ::SA_isCommandText(text) != FALSE; }
bool Win32KeyholdLibrary::ShowCommandList(int monitorCount) { return ::SA_showCommandList(monitorCount); }

// Title and text are filled only when the library reports a notice. On false, both strings are
// left as they were.
bool Win32KeyholdLibrary::TakeLoadNotice(std::string* title, std::string* text) {
  // As large as the balloon's fields; the library cuts longer texts to fit.
  std::vector<char> titleBuffer(64, '\0');
  std::vector<char> textBuffer(256, '\0');
  // The buffers start zeroed, and the copies below take everything up to the first NUL as a C
  // string.
  if (!::SA_takeLoadNotice(titleBuffer.data(), static_cast<int>(titleBuffer.size()), textBuffer.data(),
                           static_cast<int>(textBuffer.size()))) {
    return false;
  }
  *title = titleBuffer.data();
  *text = textBuffer.data();
  return true;
}

}  // namespace vantry
