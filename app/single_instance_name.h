// The named mutex that the resident copy of Vantry holds for its whole run.
#pragma once

namespace vantry {

constexpr char kVantryMutexName[] = "---Vantry---";

}  // namespace vantry
