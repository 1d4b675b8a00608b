// The notice that tells the user a program could not be started: the file,
// the reason and what to do. Texts in code page 932.
#pragma once

#include "app/shell_commands.h"
#include "app/tray_notices.h"

namespace vantry {

// "プログラムを起動できません".
extern const char* kLaunchFailedTitle;
// What to do about a chord's program: "keymap.dat のコマンドを直して Vantry を起動し直してください。".
extern const char* kFixTheKeymapCommand;
// What to do about a chord set in the key assignment dialog: "トレイのメニューの「キーボード設定」でこのキーのコマンドを直してください。".
extern const char* kFixTheChordInKeySettings;
// What to do about a text handed over on the command line: "Vantry.exe /command に渡したコマンドを直してください。".
extern const char* kFixTheCommandLine;
// What to do when the display properties do not open: "コントロール パネルから画面の設定を開いてください。".
extern const char* kOpenTheDisplaySettingsYourself;

// The reason in Japanese: the limit that refused the launch, or the shell's error.
std::string LaunchFailureReason(const LaunchOutcome& outcome);

// The file (shortened to fit the balloon), the reason and `whatToDo`.
Notice LaunchFailureNotice(const char* file, const LaunchOutcome& outcome, const char* whatToDo);

}  // namespace vantry
