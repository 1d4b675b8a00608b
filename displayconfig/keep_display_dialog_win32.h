// The question "この表示設定を維持しますか？" (template 134) as a Windows
// dialog over its logic, centred on the primary monitor and kept on top.
#pragma once

#include "displayconfig/keep_display.h"
#include "platform/dialog_base_win32.h"
#include "platform/dialog_view_win32.h"

class CDlgKeepDisplayWindow final : public vantry::DialogBase {
 public:
  explicit CDlgKeepDisplayWindow(HINSTANCE instance);

 protected:
  BOOL OnInitDialog() override;
  void OnCommand(int id, int notifyCode, HWND control) override;
  bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

 private:
  void CenterOnPrimaryMonitor();

  vantry::Win32DialogView view_;
  CDlgKeepDisplay dlg_;
};

// Asks over the window that `owner` has at the time of asking.
class Win32KeepDisplayQuestion final : public vantry::IKeepDisplayQuestion {
 public:
  Win32KeepDisplayQuestion(HINSTANCE instance, const vantry::DialogBase& owner) noexcept
      : instance_(instance), owner_(owner) {}
  KeepDisplayAnswer AskKeepDisplay() override;

 private:
  HINSTANCE instance_;
  const vantry::DialogBase& owner_;
};
