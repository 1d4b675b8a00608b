#include "app/command_text_copy.h"

#include <cstring>

#include "app/command_line.h"

namespace vantry {

bool CommandTextFromCopyData(ULONG_PTR kind, const void* data, DWORD size, std::string* text) {
  if (kind != kCopyDataCommandText || data == nullptr) return false;
  if (size == 0 || size > kMaxCommandTextBytes) return false;
  // A NUL would cut the text where the sender did not mean it to end.
  if (std::memchr(data, '\0', size) != nullptr) return false;
  text->assign(static_cast<const char*>(data), size);
  return true;
}

}  // namespace vantry
