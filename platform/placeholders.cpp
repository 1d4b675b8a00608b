#include "platform/placeholders.h"

#include <cstring>

#include "platform/cp932.h"

namespace vantry {

std::string FillPlaceholders(const char* text, const std::vector<std::string>& arguments) {
  std::string result;
  const std::size_t length = std::strlen(text);
  for (std::size_t i = 0; i < length;) {
    const std::size_t step = cp932::CharLength(text, i, length);
    if (step == 1 && text[i] == '{' && i + 2 < length && text[i + 1] >= '0' && text[i + 1] <= '9' &&
        text[i + 2] == '}') {
      const std::size_t index = static_cast<std::size_t>(text[i + 1] - '0');
      if (index < arguments.size()) {
        result += arguments[index];
        i += 3;
        continue;
      }
    }
    result.append(text + i, step);
    i += step;
  }
  return result;
}

}  // namespace vantry
