/*
 * Applies saved configuration `selected` through SwitchLayout from element 0, then overwrites
 * element 0 with LiveRowAfter's row and moves the refusals, differences and commit flag into the
 * result.
 */
#include "displayconfig/apply_config.h"

#include <utility>

namespace vantry {

ApplyConfigResult ApplyConfig(CMonitorConfig* config, int selected, IDisplayServices& display,
                              IMonitorServices& monitors) {
  ApplyConfigResult result;
  // Element 0 is the live row, so with three elements only 1 and 2 pass.
  if (config == nullptr || selected < 1 || selected >= config->GetSize()) return result;
  result.applied = true;

  const CMonitorInfoArray& target = config->ElementAt(selected);
  LayoutSwitchResult switched = SwitchLayout(display, monitors, config->ElementAt(0), target);
  config->ElementAt(0) = LiveRowAfter(switched, target);
  result.refused = std::move(switched.refused);
  result.differences = std::move(switched.differences);
  result.oneCommit = switched.oneCommit;
  return result;
}

}  // namespace vantry
