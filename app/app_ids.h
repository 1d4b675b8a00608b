// Resource, control and command numbers of the program, shared by the
// resource script and the code.
#pragma once

#define IDD_ABOUTBOX 100
#define IDS_ABOUTBOX 101
#define IDD_VANTRY_DIALOG 102
#define IDR_MAINFRAME 128
#define IDR_TRAYMENU 129

#define IDC_KEY_SETTINGS 1013
#define IDC_EXIT 1014
#define IDC_MONITOR_COUNT 1015

#define ID_MENU_KEY_SETTINGS 32773
#define ID_MENU_EXIT 32774
#define ID_MENU_SCREEN_SETTINGS 32775
#define ID_MENU_DISPLAY_PROPERTIES 32777
// Items added later, shown in this order between the items above and 終了(&X).
#define ID_MENU_RESTORE_WINDOWS 32778
#define ID_MENU_START_WITH_WINDOWS 32779
#define ID_MENU_ABOUT 32780

// The system menu's About entry.
#define IDM_ABOUTBOX 0x0010
