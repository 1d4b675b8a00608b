// The About box: template 100, closed with its OK button.
#pragma once

#include "platform/dialog_base_win32.h"

class CAboutDlg : public vantry::DialogBase {
 public:
  explicit CAboutDlg(HINSTANCE instance);
};
