// rand_s is the C runtime's face of the system's RtlGenRandom; the C++
// library's std::random_device would bring its string class and error texts
// along to read the same source.
#define _CRT_RAND_S
#include <stdlib.h>

#include "platform/random_seed.h"

namespace vantry {

std::uint64_t RandomSeed() {
  unsigned int high = 0;
  unsigned int low = 0;
  rand_s(&high);
  rand_s(&low);
  return (static_cast<std::uint64_t>(high) << 32) | low;
}

}  // namespace vantry
