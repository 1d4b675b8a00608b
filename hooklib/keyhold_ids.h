// Resource and control numbers of the library, shared by its resource script
// and its code.
#pragma once

#define IDI_KEYHOLD 128
#define IDS_KEYDLG_CAPTION 102

// The key assignment dialog.
#define IDD_KEYCOMMAND 2002
#define IDC_KEY_LIST 2004
#define IDC_KEY_COMBO 2005
#define IDC_CHK_SHIFT 2006
#define IDC_CHK_CTRL 2007
#define IDC_CHK_ALT 2008
#define IDC_COMMAND_COMBO 2009
#define IDC_ADD_UPDATE 2010
#define IDC_DELETE_ROW 2011
#define IDC_CHK_WIN 2012
#define IDC_COMMAND_FILTER 2025
// The line beside the editors that tells of conflicts and replaced rows.
#define IDC_CHORD_NOTE 2026
