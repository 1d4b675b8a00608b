/*
 * Records, in call order, the library calls the program makes, and answers them from fields a test
 * sets. Each recorded call goes to `calls` and, when `log` is set, to a log shared with the other
 * fakes. The command map starts from the real command table. Chords reach the program only through
 * OfferChord and the handler that SetChordHandler stored. Text pointers from HandOut are the only
 * ones IsCommandText accepts.
 */
#include "tests/fakes/fake_keyhold_library.h"

#include "hooklib/chord_msg.h"

namespace vantry {

FakeKeyholdLibrary::FakeKeyholdLibrary() {
  // Seeds `commands` from the real table, so TextToMsg and OfferChord give the real numbers unless
  // a test edits the map.
  for (const CommandTextEntry& entry : kCommandTexts) commands[entry.text] = entry.msg;
}

// Every recorded call lands in `calls`, and also in the shared log when a test has set one.
void FakeKeyholdLibrary::Record(const std::string& call) {
  calls.push_back(call);
  if (log != nullptr) log->push_back(call);
}

void FakeKeyholdLibrary::InitCmdTextMap() { Record("sa_initCmdTextMap"); }

void FakeKeyholdLibrary::TermCmdTextMap() { Record("sa_termCmdTextMap"); }

// Keeps every notify window passed in, in order, and returns `initHookResult`, which is 1 unless
// the test changes it.
int FakeKeyholdLibrary::InitHook(HWND notify) {
  hookWindows.push_back(notify);
  Record("KH_initHook");
  return initHookResult;
}

BOOL FakeKeyholdLibrary::TermHook() {
  Record("KH_termHook");
  return TRUE;
}

bool FakeKeyholdLibrary::SetChordHandler(KH_CHORD_HANDLER handler, void* context) {
  // A null handler is recorded under a name of its own, so a test can tell a reset from a
  // registration.
  Record(handler != nullptr ? "KH_setChordHandler" : "KH_setChordHandler(null)");
  chordHandler_ = handler;
  chordContext_ = context;
  return true;
}

// With no handler stored this returns false; a text missing from `commands` goes to the handler as
// CHORD_MSG_RUNPROGRAM, and a FALSE answer from the handler gives false.
bool FakeKeyholdLibrary::OfferChord(const char* text) {
  if (chordHandler_ == nullptr) return false;
  const auto it = commands.find(text);
  return chordHandler_(text, it == commands.end() ? CHORD_MSG_RUNPROGRAM : it->second, chordContext_) != FALSE;
}

bool FakeKeyholdLibrary::CheckHook() {
  Record("KH_checkHook");
  return true;
}

int FakeKeyholdLibrary::TextToMsg(const char* text) {
  mappedTexts.push_back(text);
  Record("SA_textToMsg");
  auto it = commands.find(text);
  return it == commands.end() ? CHORD_MSG_RUNPROGRAM : it->second;
}

// The test's callback runs after the call is recorded and before the result comes back, as code
// would run inside a modal loop.
bool FakeKeyholdLibrary::ShowCommandList(int monitorCount) {
  commandListCounts.push_back(monitorCount);
  Record("SA_showCommandList");
  if (whileCommandListShown) whileCommandListShown();
  return commandListResult;
}

// `handedOut_` is a std::list so that appending never moves earlier strings, and every pointer
// already handed out stays valid and in the set.
const char* FakeKeyholdLibrary::HandOut(const std::string& text) {
  handedOut_.push_back(text);
  const char* address = handedOut_.back().c_str();
  handedOutAddresses_.insert(address);
  return address;
}

bool FakeKeyholdLibrary::IsCommandText(const char* text) {
  // Addresses only, as the library compares them: the text is not read.
  return handedOutAddresses_.count(text) != 0;
}

bool FakeKeyholdLibrary::TakeLoadNotice(std::string* title, std::string* text) {
  Record("SA_takeLoadNotice");
  // When the queue is empty, `title` and `text` are not written; the call is recorded either way.
  if (loadNotices.empty()) return false;
  *title = loadNotices.front().first;
  *text = loadNotices.front().second;
  // Removes the front entry, so notices come out first in, first out.
  loadNotices.erase(loadNotices.begin());
  return true;
}

}  // namespace vantry
