/*
 * Reads each listed monitor's work area once and keeps only the readable ones; a lookup matches a
 * monitor by its exact rectangle, and the forwarding services answer from that store, asking the
 * wrapped services on a miss.
 */
#include "monitors/known_work_areas.h"

#include <string>

#include "platform/rect_compare.h"

namespace vantry {

KnownWorkAreas KnownWorkAreas::Read(IWindowServices& windows, const CMonitorInfoArray& monitors) {
  KnownWorkAreas known;
  for (int i = 0; i < monitors.GetSize(); ++i) {
    AttachedMonitor monitor{std::string(), monitors[i].rcMonitor, monitors[i].rcMonitor};
    if (ReadWorkArea(windows, &monitor)) known.areas_.push_back(monitor);
  }
  return known;
}

bool KnownWorkAreas::Find(const RECT& monitorRect, RECT* workArea) const {
  for (const AttachedMonitor& monitor : areas_) {
    if (!SameRect(monitor.rect, monitorRect)) continue;
    *workArea = monitor.workArea;
    return true;
  }
  return false;
}

bool WindowServicesWithKnownWorkAreas::GetMonitorWorkArea(const RECT& monitorRect, RECT* workArea) {
  // Short-circuit: the wrapped services are asked only when no kept rectangle matches.
  return known_.Find(monitorRect, workArea) || next().GetMonitorWorkArea(monitorRect, workArea);
}

}  // namespace vantry
