/*
 * Builds keyboard INPUT records from key strokes and sends them through SendInput. KeyInput fills
 * one record, SendKeys converts a whole list and hands it over in a single call, and SendKey and
 * PressWithModifiers only build lists for SendKeys.
 */
#include "e2e/support/keys.h"

namespace e2e {
namespace {

bool IsExtendedKey(WORD virtKey) {
  switch (virtKey) {
    case VK_LWIN: case VK_RWIN: case VK_LEFT: case VK_RIGHT: case VK_UP: case VK_DOWN:
    case VK_DELETE: case VK_INSERT: case VK_HOME: case VK_END: case VK_PRIOR: case VK_NEXT:
      return true;
    default:
      return false;
  }
}

}  // namespace

INPUT KeyInput(const KeyStroke& stroke) {
  INPUT input = {};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = stroke.virtKey;
  input.ki.wScan = static_cast<WORD>(::MapVirtualKeyA(stroke.virtKey, MAPVK_VK_TO_VSC));
  input.ki.dwFlags = (stroke.up ? KEYEVENTF_KEYUP : 0) | (IsExtendedKey(stroke.virtKey) ? KEYEVENTF_EXTENDEDKEY : 0);
  return input;
}

bool SendKeys(const std::vector<KeyStroke>& strokes) {
  std::vector<INPUT> inputs;
  for (const KeyStroke& stroke : strokes) inputs.push_back(KeyInput(stroke));
  // SendInput returns how many events it inserted, so the call counts as a success only when every
  // event got in.
  return ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)) == inputs.size();
}

bool SendKey(const KeyStroke& stroke) { return SendKeys({stroke}); }

bool PressWithModifiers(const std::vector<WORD>& modifiers, WORD key) {
  std::vector<KeyStroke> strokes;
  for (WORD m : modifiers) strokes.push_back(Down(m));
  strokes.push_back(Down(key));
  strokes.push_back(Up(key));
  // Modifiers are released in reverse. For {VK_CONTROL, VK_SHIFT} and 'A' the strokes are Ctrl
  // down, Shift down, A down, A up, Shift up, Ctrl up.
  for (auto m = modifiers.rbegin(); m != modifiers.rend(); ++m) strokes.push_back(Up(*m));
  return SendKeys(strokes);
}

}  // namespace e2e
