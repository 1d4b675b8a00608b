// Resource and control ids of the screen settings dialog and its name
// dialog, shared by the resource script and the code.
#pragma once

#define IDD_SCREEN_SETTINGS 130
#define IDD_CONFIG_NAME 132

#define IDC_MONITOR_LIST 1016
#define IDC_CONFIG_LIST 1017
#define IDC_ADD_CONFIG 1019
#define IDC_CONFIG_NAME_EDIT 1020
#define IDC_APPLY_CONFIG 1021
#define IDC_DELETE_CONFIG 1022
#define IDC_RENAME_CONFIG 1024
#define IDC_MOVE_DOWN 1025
#define IDC_MOVE_UP 1026

// The question after a display change: keep it or put the previous layout back.
#define IDD_KEEP_DISPLAY 134
#define IDC_KEEP_DISPLAY 1027
#define IDC_REVERT_DISPLAY 1028
#define IDC_REVERT_COUNTDOWN 1029
