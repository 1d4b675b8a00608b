// A small dialog base of our own, for modal and modeless dialogs built from a
// resource template. The dialog procedure takes `this` from WM_INITDIALOG,
// keeps it in GWLP_USERDATA and forwards every later message to the object.
#pragma once

#include "platform/win_types.h"

namespace vantry {

class DialogBase {
 public:
  // `instance` holds the template (the program's or the library's module).
  DialogBase(HINSTANCE instance, int templateId) noexcept
      : instance_(instance), templateId_(templateId) {}
  virtual ~DialogBase();

  DialogBase(const DialogBase&) = delete;
  DialogBase& operator=(const DialogBase&) = delete;

  // Runs the dialog modally (DialogBoxParamW); returns what EndDialog was
  // given, or -1 when the dialog could not be created.
  INT_PTR DoModal(HWND parent = nullptr);

  // Creates the dialog modeless (CreateDialogParamW); false on failure.
  bool Create(HWND parent = nullptr);
  // Pumps the thread's messages for a modeless dialog until EndDialog is
  // called (or WM_QUIT arrives, which is posted again for the outer loop).
  // Nothing runs when the queue is idle. Returns what EndDialog was given.
  int RunModalLoop();

  // Ends DoModal, or RunModalLoop for a modeless dialog; the window of a
  // modeless dialog stays until DestroyWindow.
  void EndDialog(int result);
  void DestroyWindow();

  HWND hwnd() const noexcept { return hwnd_; }
  HWND GetItem(int id) const;
  HINSTANCE instance() const noexcept { return instance_; }

 protected:
  // WM_INITDIALOG; TRUE lets the system set the focus.
  virtual BOOL OnInitDialog() { return TRUE; }
  // WM_COMMAND. The default ends the dialog on IDOK and IDCANCEL with that id.
  virtual void OnCommand(int id, int notifyCode, HWND control);
  // WM_NOTIFY from the control `id` with its notification code and record.
  // Return true when handled and set *result (it becomes the message's
  // DWLP_MSGRESULT); the default handles nothing.
  virtual bool OnNotify(int id, int code, NMHDR* header, LRESULT* result);
  // Every other message. Return true when handled and set *result; messages
  // that are not handled get the dialog manager's default handling.
  virtual bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);

 private:
  static INT_PTR CALLBACK DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  INT_PTR Dispatch(UINT message, WPARAM wParam, LPARAM lParam);

  HINSTANCE instance_;
  int templateId_;
  HWND hwnd_ = nullptr;
  bool modal_ = false;
  bool inLoop_ = false;
  bool loopEnded_ = false;
  int loopResult_ = 0;
};

}  // namespace vantry
