// Vantry's command line: what the user asked for, from the text that
// GetCommandLineA gives (the program's own name first). The split follows
// the rules of the C runtime's argument parser, stepping over double-byte
// Shift_JIS characters so that a trail byte 0x5C is never taken for a
// backslash before a quote.
//
//   Vantry.exe                    start resident (as always)
//   Vantry.exe /apply "名前"      switch the desktop to a saved configuration
//   Vantry.exe /command TEXT      have the resident copy run a command text
//   Vantry.exe /list              print the saved configurations
//   Vantry.exe /?                 print the usage
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vantry {

// Exit codes of the command-line requests.
constexpr int kExitOk = 0;
constexpr int kExitUsage = 1;         // unknown switch, missing or extra argument
constexpr int kExitNotFound = 2;      // no such configuration, or the file cannot be read
constexpr int kExitRefused = 3;       // Windows refused a display change
constexpr int kExitNoResident = 4;    // no resident copy, or it did not take the command

// The longest command text handed to the resident copy, in bytes.
constexpr std::size_t kMaxCommandTextBytes = 32767;

struct CommandLineRequest {
  enum class Kind {
    kStart,    // no arguments: the resident program
    kApply,    // argument: the configuration's name
    kCommand,  // argument: the command text
    kList,
    kUsage,    // /?
    kError,    // error: what was wrong (Shift_JIS), then the usage
  };
  Kind kind = Kind::kStart;
  std::string argument;
  std::string error;
};

// The arguments after the program's name, as the C runtime splits them:
// blanks separate outside double quotes; 2n backslashes before a quote give
// n backslashes and the quote opens or closes quoting, 2n+1 give n and a
// literal quote; other backslashes are literal; "" inside quotes is a quote.
std::vector<std::string> SplitCommandLine(const char* commandLine);

// How many characters of the arguments (the program's name left out: its
// folder may be named anything) code page 932 cannot hold. The arguments are
// Shift_JIS from here on, so each of these would reach a configuration's name
// or a command text as '?'.
std::size_t UnencodableInArguments(std::u16string_view commandLine);

// What the arguments ask for. Switches start with '/' or '-' and are matched
// without regard to letter case. `unencodable`: what UnencodableInArguments
// counted; a value that lost characters is refused, never used with '?'.
CommandLineRequest ParseCommandLine(const std::vector<std::string>& arguments, std::size_t unencodable = 0);

}  // namespace vantry
