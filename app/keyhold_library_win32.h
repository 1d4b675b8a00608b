// The library's exports, called through Keyhold.dll's import library.
#pragma once

#include "app/keyhold_library.h"

namespace vantry {

// The interface's Windows implementation: it holds no state of its own, so each call goes straight
// to the DLL, while the unit tests use a fake through the same interface.
class Win32KeyholdLibrary : public IKeyholdLibrary {
 public:
  void InitCmdTextMap() override;
  void TermCmdTextMap() override;
  int InitHook(HWND notify) override;
  BOOL TermHook() override;
  bool CheckHook() override;
  bool SetChordHandler(KH_CHORD_HANDLER handler, void* context) override;
  int TextToMsg(const char* text) override;
  bool IsCommandText(const char* text) override;
  bool ShowCommandList(int monitorCount) override;
  bool TakeLoadNotice(std::string* title, std::string* text) override;
};

}  // namespace vantry
