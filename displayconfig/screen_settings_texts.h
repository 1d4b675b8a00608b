// The texts of the screen settings dialog, as Shift_JIS bytes made from
// catalog/ja.txt when Vantry is built. Placeholders {0}, {1}... are filled by
// FillPlaceholders (platform/placeholders.h).
#pragma once

namespace vantry::screen_settings_texts {

// The name a new configuration is offered under.
extern const char* kNameDialogDefault;
// The caption of the screen settings dialog and of its messages.
extern const char* kScreenSettingsCaption;
// {0} the file, {1} the reason.
extern const char* kSaveFailedMessage;
// {0} the copy's path.
extern const char* kBackupFailedMessage;
// {0} the file, {1} the copy's path.
extern const char* kDamagedFileMessage;
// {0} the file, {1} the copy's path.
extern const char* kUnreadableFileMessage;
// {0} one line per refused change.
extern const char* kRefusedChangesMessage;
// {0} device, {1} what was asked, {2} the reason, {3} the DISP_CHANGE_ code.
extern const char* kRefusedChangeLine;
// width, height, depth, frequency, x, y.
extern const char* kModeText;
// What a detach asked for.
extern const char* kDetachText;
// What moving a device out of the way asked for.
extern const char* kShiftText;
// What applying the registry's pending changes asked for.
extern const char* kApplyRegistryText;
// DISP_CHANGE_FAILED
extern const char* kReasonFailed;
// DISP_CHANGE_BADMODE
extern const char* kReasonBadMode;
// DISP_CHANGE_NOTUPDATED
extern const char* kReasonNotUpdated;
// DISP_CHANGE_BADFLAGS, DISP_CHANGE_BADPARAM
extern const char* kReasonBadParameters;
// DISP_CHANGE_BADDUALVIEW
extern const char* kReasonBadDualView;
// DISP_CHANGE_RESTART
extern const char* kReasonRestart;
// any other code
extern const char* kReasonUnknown;
// The monitor list's column headings.
extern const char* kMonitorHeading;    // モニター
extern const char* kSizeHeading;       // サイズ
extern const char* kPositionHeading;   // 座標
extern const char* kFrequencyHeading;  // 周波数
// The settings list's heading of the names.
extern const char* kConfigNameHeading;  // 設定名
// The live configuration's row, never stored: "現在のモニタ状態".
extern const char* kLiveRowName;

}  // namespace vantry::screen_settings_texts
