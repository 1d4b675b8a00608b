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

// What a built-in command does, shown beside its alias in the English UI
// ({0} alias, {1} description).
extern const char* kCommandWithDescription;
extern const char* kDescribeNextMonitor;
extern const char* kDescribePrevMonitor;
extern const char* kDescribeAllToFirstMonitor;
extern const char* kDescribeMinimize;
extern const char* kDescribeMaximize;
extern const char* kDescribeRestore;
extern const char* kDescribeMaximizeOrRestore;
extern const char* kDescribeMinimizeOrRestore;
extern const char* kDescribeToMonitor;     // {0} the monitor number
extern const char* kDescribeAllToMonitor;  // {0} the monitor number

}  // namespace vantry::keytext
