// Keyhold.dll kept in a folder whose name holds a double-byte character with
// a backslash byte (表 is 0x95 0x5C): the library must still find keymap.dat
// and command.tbl beside itself. A probe program beside a copy of the library
// there does the lookups; this program sets the folder up and removes it.
#include <windows.h>

#include <cstdio>
#include <string>

#include "e2e/support/beside_files.h"
#include "e2e/support/checks.h"
#include "platform/win_handle.h"

namespace hooke2e {
namespace {

// "表示テスト" ("display test") in code page 932.
constexpr char kFolderName[] = "\x95\x5C\x8E\xA6\x83\x65\x83\x58\x83\x67";
// "表示" ("display") in code page 932: an alias with a backslash byte.
constexpr char kDisplayAlias[] = "\x95\x5C\x8E\xA6";

void CheckFolderNameSpelling() {
  wchar_t fromCp932[16] = {};
  wchar_t fromUtf8[16] = {};
  ::MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, kFolderName, -1, fromCp932, 16);
  ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, u8"表示テスト", -1, fromUtf8, 16);
  E2E_CHECK(fromCp932[0] != 0 && std::wstring(fromCp932) == fromUtf8);
}

// Runs the program with the binary folder as working folder, so that only the
// library's own path can lead it to the files; its exit code, or -1.
int RunProgram(const std::string& path, const std::string& workingFolder) {
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  std::string commandLine = "\"" + path + "\"";
  if (!::CreateProcessA(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        workingFolder.c_str(), &startup, &process)) {
    std::fprintf(stderr, "CreateProcessA failed: %lu\n", ::GetLastError());
    return -1;
  }
  vantry::UniqueHandle processHandle(process.hProcess);
  vantry::UniqueHandle threadHandle(process.hThread);
  if (::WaitForSingleObject(process.hProcess, 30000) != WAIT_OBJECT_0) {
    ::TerminateProcess(process.hProcess, 99);
    ::WaitForSingleObject(process.hProcess, 5000);
    std::fprintf(stderr, "probe did not end\n");
    return -1;
  }
  DWORD exitCode = 0;
  ::GetExitCodeProcess(process.hProcess, &exitCode);
  return static_cast<int>(exitCode);
}

}  // namespace
}  // namespace hooke2e

int main() {
  using namespace hooke2e;
  using e2e::WriteWholeFile;
  CheckFolderNameSpelling();

  const std::string bin = e2e::ProgramFolder();
  const std::string folder = bin + kFolderName + "\\";
  const std::string files[] = {"Keyhold.dll", "hook_folder_probe.exe", "keymap.dat", "command.tbl"};

  const bool created = ::CreateDirectoryA(folder.c_str(), nullptr) != 0 ||
                       ::GetLastError() == ERROR_ALREADY_EXISTS;
  if (E2E_CHECK(created)) {
    E2E_CHECK(::CopyFileA((bin + "Keyhold.dll").c_str(), (folder + "Keyhold.dll").c_str(), FALSE));
    E2E_CHECK(::CopyFileA((bin + "hook_folder_probe.exe").c_str(),
                          (folder + "hook_folder_probe.exe").c_str(), FALSE));
    E2E_CHECK(WriteWholeFile(folder + "keymap.dat", "F7,1,0,0,0,CMD_ICONIC\r\nF8,0,0,0,0," +
                                                        std::string(kDisplayAlias) + "\r\n"));
    E2E_CHECK(WriteWholeFile(folder + "command.tbl", std::string(kDisplayAlias) + ",CMD_MAXIMIZE\r\n"));

    const int probeResult = RunProgram(folder + "hook_folder_probe.exe", bin);
    if (!E2E_CHECK(probeResult == 0)) std::fprintf(stderr, "probe exit code %d\n", probeResult);

    for (const std::string& file : files) ::DeleteFileA((folder + file).c_str());
    E2E_CHECK(::RemoveDirectoryA(folder.c_str()));
  }
  return e2e::ExitCode("hook_folder_e2e");
}
