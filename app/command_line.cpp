/*
 * Turns the raw command line into arguments and then into one request. SplitCommandLine skips the
 * program's name by its own simpler rule, then splits the rest by the C runtime's quote and
 * backslash rules, copying each Shift_JIS character whole. ParseCommandLine takes the first
 * argument as the switch and counts the others against what that switch wants.
 * UnencodableInArguments works separately on the UTF-16 command line, and the caller passes its
 * count into ParseCommandLine.
 */
#include "app/command_line.h"

#include <cctype>

#include "app/command_line_texts.h"
#include "platform/cp932.h"
#include "platform/placeholders.h"
#include "platform/wide_text.h"

namespace vantry {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Skips the program's name: up to the closing quote when it starts with one,
// else up to the first blank. Backslashes mean nothing in it.
std::size_t SkipProgramName(const char* text, std::size_t length) {
  std::size_t i = 0;
  bool quoted = false;
  // Each quote flips quoting and is stepped over, so a blank ends the name only outside quotes: in
  // "C:\Program Files\v.exe" /list, the name ends at the blank after the closing quote.
  while (i < length) {
    const char c = text[i];
    if (c == '"') {
      quoted = !quoted;
      ++i;
      continue;
    }
    if (!quoted && IsBlank(c)) break;
    i += cp932::CharLength(text, i, length);
  }
  return i;
}

std::string Lower(const std::string& text) {
  std::string lower = text;
  // The cast to unsigned char keeps Shift_JIS bytes from reaching std::tolower as negative values,
  // which the standard leaves undefined.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

bool IsSwitch(const std::string& argument) {
  // A lone '/' or '-' is no switch, so ParseCommandLine reports it as an unknown switch.
  return argument.size() >= 2 && (argument[0] == '/' || argument[0] == '-');
}

CommandLineRequest Error(const char* text, const std::string& what) {
  CommandLineRequest request;
  request.kind = CommandLineRequest::Kind::kError;
  request.error = FillPlaceholders(text, {what});
  return request;
}

}  // namespace

std::vector<std::string> SplitCommandLine(const char* commandLine) {
  std::vector<std::string> arguments;
  // No text gives no arguments, which ParseCommandLine turns into a plain start.
  if (commandLine == nullptr) return arguments;
  const std::string text(commandLine);
  const std::size_t length = text.size();
  std::size_t i = SkipProgramName(text.data(), length);

  for (;;) {
    while (i < length && IsBlank(text[i])) ++i;
    if (i >= length) break;
    std::string argument;
    bool quoted = false;
    while (i < length && (quoted || !IsBlank(text[i]))) {
      const char c = text[i];
      if (c == '\\') {
        std::size_t backslashes = 0;
        while (i < length && text[i] == '\\') {
          ++backslashes;
          ++i;
        }
        // Example: three backslashes and a quote give one backslash and a literal quote; two
        // backslashes and a quote give one backslash and leave the quote to flip quoting.
        if (i < length && text[i] == '"') {
          argument.append(backslashes / 2, '\\');
          if (backslashes % 2 == 1) {
            argument += '"';
            ++i;
          }
          // An even count leaves the quote to open or close quoting.
        } else {
          argument.append(backslashes, '\\');
        }
        continue;
      }
      if (c == '"') {
        // Inside quotes a doubled quote is one literal quote and quoting goes on, so "a""b" gives
        // a"b.
        if (quoted && i + 1 < length && text[i + 1] == '"') {
          argument += '"';
          i += 2;
          continue;
        }
        quoted = !quoted;
        ++i;
        continue;
      }
      // A double-byte character whole: its trail byte may be 0x5C.
      const std::size_t step = cp932::CharLength(text.data(), i, length);
      argument.append(text, i, step);
      i += step;
    }
    arguments.push_back(std::move(argument));
  }
  return arguments;
}

std::size_t UnencodableInArguments(std::u16string_view commandLine) {
  std::size_t i = 0;
  bool quoted = false;
  // The program's name is skipped with only the quote rule, since UTF-16 has no trail bytes, and
  // only what follows is counted.
  while (i < commandLine.size() && (quoted || (commandLine[i] != u' ' && commandLine[i] != u'\t'))) {
    if (commandLine[i] == u'"') quoted = !quoted;
    ++i;
  }
  return vantry::text::Cp932FromUtf16(commandLine.substr(i)).replaced;
}

CommandLineRequest ParseCommandLine(const std::vector<std::string>& arguments, std::size_t unencodable) {
  using Kind = CommandLineRequest::Kind;
  CommandLineRequest request;
  // No arguments leaves the request at its default, a plain start.
  if (arguments.empty()) return request;

  const std::string& first = arguments[0];
  if (!IsSwitch(first)) return Error(command_line_texts::kUnknownSwitch, first);
  // The switch character is dropped and the rest lowered, so /APPLY and -apply both match.
  const std::string name = Lower(first.substr(1));

  std::size_t wanted = 0;
  if (name == "apply") {
    request.kind = Kind::kApply;
    wanted = 1;
  } else if (name == "command") {
    request.kind = Kind::kCommand;
    wanted = 1;
  } else if (name == "list") {
    request.kind = Kind::kList;
  } else if (name == "?") {
    request.kind = Kind::kUsage;
  } else {
    return Error(command_line_texts::kUnknownSwitch, first);
  }

  // Example: "/apply" alone is missing its value; "/list x" wants nothing, so "x" is reported as
  // the first extra argument.
  if (arguments.size() < 1 + wanted) return Error(command_line_texts::kMissingArgument, first);
  if (arguments.size() > 1 + wanted) return Error(command_line_texts::kExtraArgument, arguments[1 + wanted]);
  if (wanted == 1) {
    request.argument = arguments[1];
    // A value given as "" counts as missing.
    if (request.argument.empty()) return Error(command_line_texts::kMissingArgument, first);
    // Only a switch that takes a value is refused for lost characters; /list and /? still run.
    if (unencodable > 0) return Error(command_line_texts::kUnencodableArgument, first);
    // The limit counts bytes, so each double-byte character counts twice.
    if (request.kind == Kind::kCommand && request.argument.size() > kMaxCommandTextBytes) {
      return Error(command_line_texts::kCommandTooLong, std::to_string(kMaxCommandTextBytes));
    }
  }
  return request;
}

}  // namespace vantry
