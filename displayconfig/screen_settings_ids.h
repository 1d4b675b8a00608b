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

// Posted by the screen settings dialog to itself after a change in the
// settings list, so that the monitor list is refilled once the list view has
// finished the click, key or focus change.
#define WM_UPDATE_MONITOR_LIST 32797
