// Whether the test runs under Wine, where some checks of another process's
// windows cannot hold and the X11 driver needs settings of its own.
#pragma once

namespace e2e {

bool RunningUnderWine();

}  // namespace e2e
