/*
 * Builds the Run value for this program, reads back the program a value names, and compares paths
 * by folding ASCII case and slashes; StartWithWindows reads and rewrites the one value through
 * IRegistryServices.
 */
#include "app/start_with_windows.h"

#include <utility>

#include "app/start_with_windows_texts.h"
#include "platform/placeholders.h"

namespace vantry {

namespace {

char16_t Folded(char16_t c) {
  if (c >= u'a' && c <= u'z') return static_cast<char16_t>(c - u'a' + u'A');
  if (c == u'/') return u'\\';
  return c;
}

}  // namespace

std::u16string RunValueFor(const FilePath& programPath) { return u"\"" + programPath + u"\" /startup"; }

FilePath ProgramOfRunValue(const std::u16string& value) {
  // Leading blanks are skipped; an empty or all-blank value names no program.
  const std::size_t start = value.find_first_not_of(u' ');
  if (start == std::u16string::npos) return FilePath();
  if (value[start] == u'"') {
    const std::size_t end = value.find(u'"', start + 1);
    // Example: "C:\V\Vantry.exe" /startup gives C:\V\Vantry.exe; a missing closing quote takes the
    // rest of the value.
    return value.substr(start + 1, end == std::u16string::npos ? std::u16string::npos : end - start - 1);
  }
  const std::size_t end = value.find(u' ', start);
  return value.substr(start, end == std::u16string::npos ? std::u16string::npos : end - start);
}

bool SamePath(const FilePath& a, const FilePath& b) {
  // Folding never changes length, so differing sizes end the comparison early.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Folded(a[i]) != Folded(b[i])) return false;
  }
  return true;
}

StartWithWindows::StartWithWindows(IRegistryServices& registry, FilePath programPath)
    : registry_(registry), programPath_(std::move(programPath)) {}

bool StartWithWindows::IsOn() {
  std::u16string value;
  // Any read failure, including a missing value, counts as off.
  if (registry_.ReadUserString(kRunKey, kRunValueName, &value) != kRegistryOk) return false;
  return SamePath(ProgramOfRunValue(value), programPath_);
}

std::string StartWithWindows::Toggle() {
  if (IsOn()) {
    const LONG status = registry_.DeleteUserValue(kRunKey, kRunValueName);
    // A value gone before the delete counts as removed.
    if (status == kRegistryOk || status == kRegistryNotFound) return std::string();
    return FillPlaceholders(start_with_windows_texts::kDeleteRefused, {std::to_string(status)});
  }
  // With no program path nothing is written and kRegistryNotFound's number is reported.
  const LONG status = programPath_.empty() ? kRegistryNotFound
                                           : registry_.WriteUserString(kRunKey, kRunValueName, RunValueFor(programPath_));
  if (status == kRegistryOk) return std::string();
  return FillPlaceholders(start_with_windows_texts::kWriteRefused, {std::to_string(status)});
}

}  // namespace vantry
