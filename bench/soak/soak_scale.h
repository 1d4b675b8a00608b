// How much work a soak run does: VANTRY_SOAK_SCALE multiplies every count,
// VANTRY_SOAK_DISPLAY_SCALE the display switches and keep questions on top
// of it. The soak and the bare program read them alike, so that the bare
// program makes as many keep questions as the soak.
#pragma once

#include <cstdlib>

namespace soak {

// The scale in environment variable `name`: 1 when unset, empty or outside (0, 10].
inline double ScaleFromEnvironment(const char* name) {
  const char* text = std::getenv(name);
  if (text == nullptr || *text == '\0') return 1.0;
  const double scale = std::strtod(text, nullptr);
  return scale > 0 && scale <= 10 ? scale : 1.0;
}

inline double DisplayScaleFromEnvironment() {
  return ScaleFromEnvironment("VANTRY_SOAK_SCALE") * ScaleFromEnvironment("VANTRY_SOAK_DISPLAY_SCALE");
}

}  // namespace soak
