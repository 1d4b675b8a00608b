// The notice that tells the user Windows refused to move a window: which
// window, why, and what to do. Texts in code page 932.
#pragma once

#include <string>

namespace vantry {

// "ウィンドウを移動できません".
extern const char* kWindowRefusedTitle;

// 「title」 (or "(タイトルなし)" for a window without one), the reason (an
// elevated window) and what to do (run Vantry elevated as well), one a line.
std::string WindowRefusedText(const std::string& windowTitle);

}  // namespace vantry
