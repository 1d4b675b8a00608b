// The logic of a dialog that only shows something: OK, Enter, Esc and the
// close box end it with their own id, any other control leaves it open.
#include <gtest/gtest.h>

#include "platform/closing_dialog_logic.h"
#include "tests/fakes/fake_dialog_view.h"

namespace vantry {
namespace {

TEST(ClosingDialogLogicTest, OkAndCancelEndWithTheirId_OtherControlsLeaveItOpen) {
  const struct {
    int control;
    bool ends;
  } cases[] = {{IDOK, true}, {IDCANCEL, true}, {1000, false}, {0xFFFF, false}};
  for (const auto& c : cases) {
    FakeDialogView view;
    ClosingDialogLogic logic(view);
    view.Attach(logic);
    // The system puts the focus on the default button.
    EXPECT_EQ(view.InitDialog(), TRUE);
    view.Control(c.control).UserClick();
    EXPECT_EQ(view.ended(), c.ends) << c.control;
    if (c.ends) {
      EXPECT_EQ(view.endResult(), c.control);
    }
  }
}

}  // namespace
}  // namespace vantry
