/*
 * Builds the balloon that reports a failed launch. It holds the file's name in quotes, shortened
 * to fit, and a Japanese reason chosen from the outcome's result, or from the shell's error code
 * when the shell failed. Then come a full stop and the caller's advice, each part on its own line.
 */
#include "app/launch_notice.h"

#include <cstring>
#include <string>

#include "app/launch_notice_texts.h"
#include "platform/cp932.h"

namespace vantry {

namespace {

namespace texts = launch_notice_texts;

// The part of the balloon's text the file may take; the rest is the reason
// and what to do.
constexpr std::size_t kShownFileBytes = 96;

std::string ShownFile(const char* file) {
  const std::size_t length = std::strlen(file);
  if (length <= kShownFileBytes) return std::string(file, length);
  // A longer name keeps the length cp932::FitLength gives for a 93-byte limit, followed by the
  // three bytes of "...", which kShownFileBytes leaves room for.
  return std::string(file, cp932::FitLength(file, length, kShownFileBytes - 3)) + "...";
}

}  // namespace

std::string LaunchFailureReason(const LaunchOutcome& outcome) {
  switch (outcome.result) {
    case LaunchOutcome::Result::kLaunched:
      return std::string();
    case LaunchOutcome::Result::kFileTooLong:
      return texts::kFileTooLong;
    case LaunchOutcome::Result::kCommandLineTooLong:
      return texts::kCommandLineTooLong;
    case LaunchOutcome::Result::kShellFailed:
      break;
  }
  // Only kShellFailed gets here. An unlisted code shows its number, so error 87 gives
  // kLaunchFailedWithError followed by "87)".
  switch (outcome.error) {
    case 2:  // ERROR_FILE_NOT_FOUND
      return texts::kFileNotFound;
    case 3:  // ERROR_PATH_NOT_FOUND
      return texts::kPathNotFound;
    case 5:  // ERROR_ACCESS_DENIED
      return texts::kAccessDenied;
    case 193:  // ERROR_BAD_EXE_FORMAT
      return texts::kNotExecutable;
    case 1155:  // ERROR_NO_ASSOCIATION
      return texts::kNoAssociation;
    default:
      return texts::kLaunchFailedWithError + std::to_string(outcome.error) + ")";
  }
}

Notice LaunchFailureNotice(const char* file, const LaunchOutcome& outcome, const char* whatToDo) {
  Notice notice;
  notice.title = kLaunchFailedTitle;
  notice.text = std::string(texts::kOpenQuote) + ShownFile(file) + texts::kCloseQuote + "\n" +
                LaunchFailureReason(outcome) + texts::kFullStop + "\n" + whatToDo;
  return notice;
}

}  // namespace vantry
