// 64 bits from the system's source of randomness, for values another process
// must not guess.
#pragma once

#include <cstdint>

namespace vantry {

std::uint64_t RandomSeed();

}  // namespace vantry
