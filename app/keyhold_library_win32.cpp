#include "app/keyhold_library_win32.h"

#include "hooklib/keyhold.h"

namespace vantry {

void Win32KeyholdLibrary::InitCmdTextMap() { ::sa_initCmdTextMap(); }
void Win32KeyholdLibrary::TermCmdTextMap() { ::sa_termCmdTextMap(); }
int Win32KeyholdLibrary::InitHook(HWND notify) { return ::KH_initHook(notify); }
BOOL Win32KeyholdLibrary::TermHook() { return ::KH_termHook(); }
bool Win32KeyholdLibrary::CheckHook() { return ::KH_checkHook(); }
int Win32KeyholdLibrary::TextToMsg(const char* text) { return ::SA_textToMsg(text); }
bool Win32KeyholdLibrary::ShowCommandList(int monitorCount) { return ::SA_showCommandList(monitorCount); }

}  // namespace vantry
