// Real key events sent with SendInput.
#pragma once

#include <windows.h>

#include <vector>

namespace e2e {

struct KeyStroke {
  WORD virtKey;
  bool up;
};
inline KeyStroke Down(WORD virtKey) { return {virtKey, false}; }
inline KeyStroke Up(WORD virtKey) { return {virtKey, true}; }

// The keyboard input of one stroke, with its scan code and, for the keys of
// the extended block (Windows keys, arrows, Insert/Delete/Home/End/Page), the
// extended flag a real keyboard gives them.
INPUT KeyInput(const KeyStroke& stroke);

// Sends the strokes in ONE SendInput call, so nothing comes between them;
// false when the system refused any.
bool SendKeys(const std::vector<KeyStroke>& strokes);
bool SendKey(const KeyStroke& stroke);
// Presses the modifiers in order, the key, then lets go in reverse order, in one call.
bool PressWithModifiers(const std::vector<WORD>& modifiers, WORD key);

}  // namespace e2e
