#include "app/command_line_win32.h"

#include <cstring>
#include <string>
#include <vector>

#include "app/app_ids.h"
#include "app/command_text_copy.h"
#include "app/single_instance_name.h"
#include "app/window_layout_win32.h"
#include "monitors/remember_window_layout.h"
#include "displayconfig/monitor_config.h"
#include "displayconfig/screen_settings_dialog_win32.h"
#include "platform/module_file_win32.h"
#include "platform/display_services_win32.h"
#include "platform/monitor_services_win32.h"
#include "platform/wide_win32.h"
#include "platform/win_handle.h"

namespace vantry {

namespace {

constexpr char kCaption[] = "Vantry";
// A resident copy that is still starting holds the mutex before its window exists.
constexpr DWORD kFindWindowWaitMs = 3000;
constexpr UINT kSendTimeoutMs = 5000;

// The file name part of a path (after the last '\\' or '/').
std::wstring BaseName(const std::wstring& path) {
  const std::size_t separator = path.find_last_of(L"\\/");
  return separator == std::wstring::npos ? path : path.substr(separator + 1);
}

std::wstring ImageOf(DWORD processId) {
  UniqueHandle process(::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId));
  if (!process) return std::wstring();
  std::vector<wchar_t> path(32768);
  DWORD size = static_cast<DWORD>(path.size());
  if (!::QueryFullProcessImageNameW(process.get(), 0, path.data(), &size)) return std::wstring();
  return std::wstring(path.data(), size);
}

std::wstring OwnImage() {
  const FilePath path = ModuleFileName(nullptr);
  return std::wstring(path.begin(), path.end());
}

struct Search {
  std::wstring image;  // our own program's file name
  HWND found = nullptr;
};

BOOL CALLBACK ConsiderWindow(HWND hwnd, LPARAM lParam) {
  auto* search = reinterpret_cast<Search*>(lParam);
  char className[16] = "";
  char caption[16] = "";
  ::GetClassNameA(hwnd, className, sizeof className);
  ::GetWindowTextA(hwnd, caption, sizeof caption);
  if (std::strcmp(className, "#32770") != 0 || std::strcmp(caption, kCaption) != 0) return TRUE;
  if (::GetDlgItem(hwnd, IDC_MONITOR_COUNT) == nullptr) return TRUE;
  DWORD processId = 0;
  ::GetWindowThreadProcessId(hwnd, &processId);
  if (processId == 0 || processId == ::GetCurrentProcessId()) return TRUE;
  if (::lstrcmpiW(BaseName(ImageOf(processId)).c_str(), search->image.c_str()) != 0) return TRUE;
  search->found = hwnd;
  return FALSE;
}

HWND FindResidentDialog() {
  Search search;
  search.image = BaseName(OwnImage());
  if (search.image.empty()) return nullptr;
  ::EnumWindows(&ConsiderWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// ---- output ----

bool Usable(HANDLE handle) {
  return handle != nullptr && handle != INVALID_HANDLE_VALUE && ::GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

// The texts are Shift_JIS, converted with code page 932 whatever the ANSI
// code page is. A console takes UTF-16 whatever its code page; a file or pipe
// gets bytes in the console's output code page, as console programs write
// them (Shift_JIS itself when there is no console to ask).
bool WriteText(HANDLE handle, const std::string& text) {
  if (text.empty()) return true;
  const std::wstring wide = Wide(text);
  DWORD mode = 0;
  if (::GetConsoleMode(handle, &mode)) {
    DWORD written = 0;
    return ::WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr) != FALSE;
  }
  UINT codePage = ::GetConsoleOutputCP();
  if (codePage == 0) codePage = 932;
  const int length =
      ::WideCharToMultiByte(codePage, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
  if (length > 0) {
    ::WideCharToMultiByte(codePage, 0, wide.data(), static_cast<int>(wide.size()), &bytes[0], length, nullptr,
                          nullptr);
  }
  DWORD written = 0;
  return ::WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) != FALSE &&
         written == bytes.size();
}

void WriteOutput(const CommandLineOutput& output) {
  HANDLE out = ::GetStdHandle(STD_OUTPUT_HANDLE);
  HANDLE err = ::GetStdHandle(STD_ERROR_HANDLE);
  UniqueFileHandle console;
  // A program of the Windows subsystem gets no console of its own: the one it
  // was started from, if any, is borrowed for the output.
  if (!Usable(out) && !Usable(err) && ::AttachConsole(ATTACH_PARENT_PROCESS)) {
    console.reset(::CreateFileA("CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr, OPEN_EXISTING, 0, nullptr));
    if (console) out = err = console.get();
  }
  std::string unshown;
  if (!output.out.empty() && !(Usable(out) && WriteText(out, output.out))) unshown += output.out;
  if (!output.err.empty() && !(Usable(err) && WriteText(err, output.err))) unshown += output.err;
  if (unshown.empty()) return;
  const UINT icon = output.exitCode == kExitOk ? MB_ICONINFORMATION : MB_ICONWARNING;
  ::MessageBoxW(nullptr, Wide(unshown).c_str(), Wide(kCaption).c_str(),
                MB_OK | icon | MB_SETFOREGROUND);
}

}  // namespace

IResidentCopy::Answer Win32ResidentCopy::SendCommandText(const std::string& text) {
  // Only a copy that holds the mutex is resident; a window of that caption
  // alone proves nothing.
  UniqueHandle mutex(::OpenMutexA(SYNCHRONIZE, FALSE, kVantryMutexName));
  if (!mutex) return Answer::kNoResident;
  HWND dialog = nullptr;
  const DWORD start = ::GetTickCount();
  while ((dialog = FindResidentDialog()) == nullptr && ::GetTickCount() - start < kFindWindowWaitMs) ::Sleep(50);
  if (dialog == nullptr) return Answer::kNoResident;

  COPYDATASTRUCT copy{};
  copy.dwData = kCopyDataCommandText;
  copy.cbData = static_cast<DWORD>(text.size());
  copy.lpData = const_cast<char*>(text.data());
  DWORD_PTR taken = FALSE;
  if (!::SendMessageTimeoutA(dialog, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&copy), SMTO_ABORTIFHUNG | SMTO_BLOCK,
                             kSendTimeoutMs, &taken)) {
    return Answer::kRefused;
  }
  return taken == TRUE ? Answer::kAccepted : Answer::kRefused;
}

namespace {

// Any process's main dialog of Vantry (the mutex says one runs): found by
// class and caption on the server's side, which is quick even under Wine.
HWND FindAnyResidentDialog() {
  HWND dialog = nullptr;
  while ((dialog = ::FindWindowExW(nullptr, dialog, L"#32770", L"Vantry")) != nullptr) {
    DWORD processId = 0;
    ::GetWindowThreadProcessId(dialog, &processId);
    if (processId != ::GetCurrentProcessId() && ::GetDlgItem(dialog, IDC_MONITOR_COUNT) != nullptr) return dialog;
  }
  return nullptr;
}

}  // namespace

bool Win32ResidentCopy::Answers() {
  HWND dialog = nullptr;
  const DWORD start = ::GetTickCount();
  while ((dialog = FindAnyResidentDialog()) == nullptr && ::GetTickCount() - start < kFindWindowWaitMs) ::Sleep(50);
  if (dialog == nullptr) return false;
  DWORD_PTR ignored = 0;
  return ::SendMessageTimeoutW(dialog, WM_NULL, 0, 0, SMTO_ABORTIFHUNG | SMTO_BLOCK, kSendTimeoutMs, &ignored) != 0;
}

int RunCommandLineRequest(const CommandLineRequest& request) {
  Win32DisplayServices display;
  Win32MonitorServices monitors;
  Win32ResidentCopy resident;
  // A switch from here piles the resident's windows too: the resident records
  // where they are before the first change, as for its own switch.
  ResidentLayoutRecorder layoutRecorder;
  CommandLineServices services{display,  monitors, resident, kMonitorInfoFileName, FullPathForUser(kMonitorInfoFileName),
                               &layoutRecorder};
  const CommandLineOutput output = RunCommandLine(request, services);
  WriteOutput(output);
  return output.exitCode;
}

}  // namespace vantry
