#include <random>

#include "platform/random_seed.h"

namespace vantry {

std::uint64_t RandomSeed() {
  std::random_device device;
  return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

}  // namespace vantry
