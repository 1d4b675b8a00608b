#include "app/start_with_windows.h"

#include <utility>

#include "app/start_with_windows_texts.h"
#include "platform/cp932.h"
#include "platform/placeholders.h"
#include "platform/wide_text.h"

namespace vantry {
namespace {

char FoldedAscii(char c) {
  if (c >= 'a' && c <= 'z') return static_cast<char>(c - 'a' + 'A');
  if (c == '/') return '\\';
  return c;
}

}  // namespace

std::string RunValueFor(const std::string& programPath) { return "\"" + programPath + "\" /startup"; }

std::string ProgramOfRunValue(const std::string& value) {
  std::size_t start = value.find_first_not_of(' ');
  if (start == std::string::npos) return std::string();
  if (value[start] == '"') {
    const std::size_t end = value.find('"', start + 1);
    return value.substr(start + 1, end == std::string::npos ? std::string::npos : end - start - 1);
  }
  const std::size_t end = value.find(' ', start);
  return value.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

bool SamePath(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  std::size_t i = 0;
  while (i < a.size()) {
    const std::size_t length = cp932::CharLength(a.data(), i, a.size());
    if (length == 2) {
      if (a.compare(i, 2, b, i, 2) != 0) return false;
    } else if (cp932::CharLength(b.data(), i, b.size()) != 1 || FoldedAscii(a[i]) != FoldedAscii(b[i])) {
      return false;
    }
    i += length;
  }
  return true;
}

StartWithWindows::StartWithWindows(IRegistryServices& registry, std::string programPath)
    : registry_(registry), programPath_(std::move(programPath)) {}

bool StartWithWindows::IsOn() {
  std::string value;
  if (registry_.ReadUserString(kRunKey, kRunValueName, &value) != kRegistryOk) return false;
  return SamePath(ProgramOfRunValue(value), programPath_);
}

std::string StartWithWindows::Toggle() {
  using vantry::FillPlaceholders;
  if (IsOn()) {
    const LONG status = registry_.DeleteUserValue(kRunKey, kRunValueName);
    if (status == kRegistryOk || status == kRegistryNotFound) return std::string();
    return FillPlaceholders(start_with_windows_texts::kDeleteRefused, {std::to_string(status)});
  }
  // A character the Shift_JIS path could not hold came back as '?', which no
  // Windows path contains: such a value would start nothing.
  if (programPath_.empty() || programPath_.find(text::kUnencodable) != std::string::npos) {
    return start_with_windows_texts::kPathNotShiftJis;
  }
  const LONG status = registry_.WriteUserString(kRunKey, kRunValueName, RunValueFor(programPath_));
  if (status == kRegistryOk) return std::string();
  return FillPlaceholders(start_with_windows_texts::kWriteRefused, {std::to_string(status)});
}

}  // namespace vantry
