/*
 * Reads what a Unix process costs from Linux /proc through Wine's Z: drive. FindUnixProcess scans
 * the numeric entries of /proc for a process whose command line holds the wanted text once both
 * are folded. ReadProcessFigures and ReadOwnProcessFigures then read fields of that process's
 * status file and count its fd entries. Any figure that cannot be read stays -1.
 */
#include "bench/soak/wine_process_figures.h"

#include <windows.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

namespace soak {

namespace {

const char kProc[] = "Z:\\proc\\";

std::string ReadProcFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  // A file that fails to open gives an empty string, so each StatusField lookup on it returns -1.
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// "Name:   12345 kB" in /proc/PID/status: the number, or -1.
long StatusField(const std::string& status, const char* name) {
  std::istringstream lines(status);
  std::string line;
  const std::string prefix = std::string(name) + ":";
  while (std::getline(lines, line)) {
    // strtol skips the spaces after the colon and stops at " kB", so "VmRSS:   12345 kB" gives
    // 12345.
    if (line.compare(0, prefix.size(), prefix) == 0) return std::strtol(line.c_str() + prefix.size(), nullptr, 10);
  }
  return -1;
}

long CountEntries(const std::string& folder) {
  WIN32_FIND_DATAA found;
  HANDLE search = ::FindFirstFileA((folder + "*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return -1;
  long count = 0;
  do {
    // Leaves out "." and "..", and any other name starting with a dot.
    if (found.cFileName[0] != '.') ++count;
  } while (::FindNextFileA(search, &found));
  ::FindClose(search);
  return count;
}

// Wine lowers nothing in the command line it shows: a match is exact, but
// the path may come with either slash and case.
std::string Folded(std::string text) {
  for (char& c : text) {
    if (c == '/') c = '\\';
    // Lowers ASCII letters only; other bytes are compared as they are.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

ProcessFigures ReadFiguresFrom(const std::string& folder) {
  ProcessFigures figures;
  const std::string status = ReadProcFile(folder + "status");
  figures.rssAnonKb = StatusField(status, "RssAnon");
  figures.vmRssKb = StatusField(status, "VmRSS");
  figures.threads = StatusField(status, "Threads");
  figures.openFiles = CountEntries(folder + "fd\\");
  return figures;
}

}  // namespace

long FindUnixProcess(const std::string& commandLinePart) {
  const std::string wanted = Folded(commandLinePart);
  WIN32_FIND_DATAA found;
  HANDLE search = ::FindFirstFileA((std::string(kProc) + "*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return -1;
  long pid = -1;
  do {
    char* end = nullptr;
    const long candidate = std::strtol(found.cFileName, &end, 10);
    // Skips names that are not all digits, such as "self".
    if (end == found.cFileName || *end != '\0') continue;
    std::string commandLine = ReadProcFile(std::string(kProc) + found.cFileName + "\\cmdline");
    // cmdline separates arguments with NUL bytes; turning them into spaces lets a search span two
    // arguments.
    for (char& c : commandLine) {
      if (c == '\0') c = ' ';
    }
    if (Folded(commandLine).find(wanted) != std::string::npos) {
      pid = candidate;
      // The first match in directory order wins; a later process holding the same text is never
      // seen.
      break;
    }
  } while (::FindNextFileA(search, &found));
  ::FindClose(search);
  return pid;
}

ProcessFigures ReadProcessFigures(long pid) {
  // A zero or negative pid, such as FindUnixProcess's -1, gives all -1 without touching /proc.
  if (pid <= 0) return ProcessFigures{};
  return ReadFiguresFrom(std::string(kProc) + std::to_string(pid) + "\\");
}

// Wine opens files in the calling process: /proc/self is its own.
ProcessFigures ReadOwnProcessFigures() { return ReadFiguresFrom(std::string(kProc) + "self\\"); }

}  // namespace soak
