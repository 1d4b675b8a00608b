// The parts of the notice about a window Windows would not move, as Shift_JIS
// bytes made from catalog/ja.txt when Vantry is built.
#pragma once

namespace vantry::window_refusal_texts {

// Around the window's title.
extern const char* kOpenQuote;
extern const char* kCloseQuote;
// Stands for the title of a window without one.
extern const char* kUntitledWindow;
// Why: the window runs as administrator.
extern const char* kRefusedReason;
// What to do: run Vantry as administrator too.
extern const char* kRefusedWhatToDo;

}  // namespace vantry::window_refusal_texts
