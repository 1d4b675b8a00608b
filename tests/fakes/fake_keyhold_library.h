// The library's exports as the program sees them, recorded for the unit
// tests: calls in order, the command text map as a table, and a hook into the
// key assignment dialog's run so a test can deliver messages meanwhile.
#pragma once

#include <functional>
#include <list>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/keyhold_library.h"

namespace vantry {

class FakeKeyholdLibrary : public IKeyholdLibrary {
 public:
  // Texts that name commands and their message numbers; anything else is
  // CHORD_MSG_RUNPROGRAM (32798). Filled from the real command table.
  FakeKeyholdLibrary();

  std::map<std::string, int> commands;
  int initHookResult = 1;
  // Runs inside ShowCommandList, as the dialog's modal loop would.
  std::function<void()> whileCommandListShown;
  // When set, every call is also appended here, for tests of call order.
  std::vector<std::string>* log = nullptr;

  // What TakeLoadNotice hands out, first first: title and text.
  std::vector<std::pair<std::string, std::string>> loadNotices;

  // A text as the key map hands it out to the hook: IsCommandText is true
  // for the returned pointer (and for no other), until the fake goes.
  const char* HandOut(const std::string& text);
  // ShowCommandList's answer: true as when the user ended it with OK.
  bool commandListResult = false;

  // What the hook's thread does with a chord of `text`: offers it to the
  // handler set, as Keyhold does; true when the handler took it (else the
  // hook would post WM_CHORD_COMMAND). Call it from the thread playing the
  // hook's; it records no call.
  bool OfferChord(const char* text);

  std::vector<std::string> calls;
  std::vector<HWND> hookWindows;
  std::vector<std::string> mappedTexts;
  std::vector<int> commandListCounts;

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

 private:
  void Record(const std::string& call);

  KH_CHORD_HANDLER chordHandler_ = nullptr;
  void* chordContext_ = nullptr;
  std::list<std::string> handedOut_;
  std::set<const char*> handedOutAddresses_;
};

}  // namespace vantry
