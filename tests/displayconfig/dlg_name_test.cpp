// "設定名" over the in-memory dialog: the name offered, what OK and Cancel give back.
#include <gtest/gtest.h>

#include <string>

#include "displayconfig/dlg_name.h"
#include "displayconfig/screen_settings_ids.h"
#include "tests/fakes/fake_dialog_view.h"

namespace {

using vantry::CDlgName;
using vantry::FakeDialogView;

struct NameCase {
  int button;
  const char* typed;
  const char* expected;  // name() once the dialog ended
};

TEST(DlgNameTest, OffersTheName_OkGivesWhatWasTyped_CancelKeepsTheOffered) {
  const NameCase cases[] = {
      {IDOK, "\x89\xEF\x8B\x63\x8E\xBA", "\x89\xEF\x8B\x63\x8E\xBA"},  // 会議室
      {IDOK, "", ""},
      {IDCANCEL, "ignored", "offered"},
  };
  for (const NameCase& c : cases) {
    FakeDialogView view;
    CDlgName dlg(view, "offered");
    view.Attach(dlg);
    view.InitDialog();
    EXPECT_EQ(view.Control(IDC_CONFIG_NAME_EDIT).GetText(), "offered");
    view.Control(IDC_CONFIG_NAME_EDIT).SetText(c.typed);
    view.Control(c.button).UserClick();
    EXPECT_TRUE(view.ended());
    EXPECT_EQ(view.endResult(), c.button);
    EXPECT_EQ(dlg.name(), c.expected) << c.typed;
  }
}

// The edit comes after OK and Cancel in the template: left to the dialog
// manager, the focus would go to OK and typing would go nowhere. The user
// types straight away, and what is typed replaces the offered name.
TEST(DlgNameTest, OpensWithTheFocusInTheNameBox_ItsTextSelected) {
  for (const char* offered : {"\x90V\x82\xB5\x82\xA2\x90\xDD\x92\xE8", "New configuration"}) {
    FakeDialogView view;
    CDlgName dlg(view, offered);
    view.Attach(dlg);
    EXPECT_EQ(view.InitDialog(), FALSE) << "the dialog manager must not move the focus to its first tab stop";
    EXPECT_EQ(view.focusedControl(), IDC_CONFIG_NAME_EDIT);
    EXPECT_EQ(view.Control(IDC_CONFIG_NAME_EDIT).GetText(), offered);
    EXPECT_TRUE(view.Control(IDC_CONFIG_NAME_EDIT).allTextSelected());
  }
}

}  // namespace
