/*
 * Builds the refused-window notice: the title in quotes, or the untitled text when it is empty,
 * then the reason and the advice, each on its own line.
 */
#include "app/window_refusal_notice.h"

#include "app/window_refusal_texts.h"

namespace vantry {

std::string WindowRefusedText(const std::string& windowTitle) {
  std::string text = window_refusal_texts::kOpenQuote;
  text += windowTitle.empty() ? std::string(window_refusal_texts::kUntitledWindow) : windowTitle;
  text += window_refusal_texts::kCloseQuote;
  text += "\n";
  text += window_refusal_texts::kRefusedReason;
  text += "\n";
  text += window_refusal_texts::kRefusedWhatToDo;
  return text;
}

}  // namespace vantry
