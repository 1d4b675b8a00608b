#include "monitors/known_work_areas.h"

#include "platform/rect_compare.h"

namespace vantry {

KnownWorkAreas KnownWorkAreas::Read(IWindowServices& windows, const CMonitorInfoArray& monitors) {
  KnownWorkAreas known;
  for (int i = 0; i < monitors.GetSize(); ++i) {
    const RECT& monitorRect = monitors[i].rcMonitor;
    RECT workArea{};
    if (windows.GetMonitorWorkArea(monitorRect, &workArea)) known.areas_.emplace_back(monitorRect, workArea);
  }
  return known;
}

bool KnownWorkAreas::Find(const RECT& monitorRect, RECT* workArea) const {
  for (const auto& area : areas_) {
    if (!SameRect(area.first, monitorRect)) continue;
    *workArea = area.second;
    return true;
  }
  return false;
}

bool WindowServicesWithKnownWorkAreas::GetMonitorWorkArea(const RECT& monitorRect, RECT* workArea) {
  return known_.Find(monitorRect, workArea) || next().GetMonitorWorkArea(monitorRect, workArea);
}

}  // namespace vantry
