// The export through which the program takes the library's load notices.
// Only bounded copies cross the boundary: no heap text changes hands.
#include "hooklib/keyhold.h"
#include "hooklib/load_notices.h"

bool SA_takeLoadNotice(LPSTR title, int titleSize, LPSTR text, int textSize) {
  if (title == nullptr || text == nullptr || titleSize < 1 || textSize < 1) return false;
  try {
    vantry::LoadNotice notice;
    if (!vantry::TakePendingLoadNotice(&notice)) return false;
    vantry::CopyTextCut(notice.title, title, titleSize);
    vantry::CopyTextCut(notice.text, text, textSize);
    return true;
  } catch (...) {
    return false;
  }
}
