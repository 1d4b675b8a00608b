// The export through which the program takes the library's load notices.
// Only bounded copies cross the boundary: no heap text changes hands.
#include "hooklib/keyhold.h"
#include "hooklib/keyhold_process.h"
#include "hooklib/load_notices.h"

bool SA_takeLoadNotice(LPSTR title, int titleSize, LPSTR text, int textSize) {
  if (title == nullptr || text == nullptr || titleSize < 1 || textSize < 1) return false;
  std::vector<vantry::LoadNotice>& pending = vantry::TheKeyholdProcess().state.loadNotices;
  if (pending.empty()) return false;
  vantry::CopyTextCut(pending.front().title, title, titleSize);
  vantry::CopyTextCut(pending.front().text, text, textSize);
  pending.erase(pending.begin());
  return true;
}
