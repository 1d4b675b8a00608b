// The Japanese texts of the key assignment dialog and of a failed save, held
// once as the Shift_JIS bytes that the ANSI calls take. "%s" marks where a
// text is put in (see FillIn).
#pragma once

#include <initializer_list>
#include <string>

namespace vantry::keytext {

// "%s は Windows が使うため、働かないことがあります。"
extern const char kReservedChordWarning[];
// "%s はほかのプログラムがホットキーに使っています。"
extern const char kTakenChordWarning[];
// "%s の「%s」を置き換えました。"
extern const char kReplacedNotice[];
// "キーの割り当てを保存できませんでした。" with the path, the reason and what
// to do (two "%s": the path, then the reason from FileWriteErrorText).
extern const char kSaveFailedMessage[];
// The caption of the message box.
extern const char kMessageCaption[];       // "Vantry"

// `pattern` with each "%s" replaced by the next of `values`, in order; a "%s"
// without a value is left out. The values are never read as patterns, and a
// double-byte character of the pattern is never taken for a "%".
std::string FillIn(const char* pattern, std::initializer_list<std::string> values);

}  // namespace vantry::keytext
