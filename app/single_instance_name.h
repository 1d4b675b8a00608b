// The named mutex that the resident copy of Vantry holds for its whole run.
#pragma once

constexpr char kVantryMutexName[] = "---Vantry---";
