// The texts of the key assignment dialog and of a failed save, as Shift_JIS
// bytes made from catalog/ja.txt when Keyhold.dll is built. Placeholders {0},
// {1} are filled by vantry::FillPlaceholders (platform/placeholders.h).
#pragma once

namespace vantry::keytext {

// "{0} は Windows が使うため、働かないことがあります。"
extern const char* kReservedChordWarning;
// "{0} はほかのプログラムがホットキーに使っています。"
extern const char* kTakenChordWarning;
// "{0} の「{1}」を置き換えました。"
extern const char* kReplacedNotice;
// "キーの割り当てを保存できませんでした。" with the path, the reason and what
// to do ({0} the path, {1} the reason from FileWriteErrorText).
extern const char* kSaveFailedMessage;
// The caption of the message box.
extern const char* kMessageCaption;       // "Vantry"

}  // namespace vantry::keytext
