// Started by Vantry for a command text that is no command: writes its own
// command line to app_e2e_args.txt beside it, for the end-to-end test to read.
#include <windows.h>

#include <string>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  char path[MAX_PATH];
  const DWORD length = ::GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string file(path, length);
  file = file.substr(0, file.find_last_of('\\') + 1) + "app_e2e_args.txt";
  const std::string partial = file + ".part";
  const char* commandLine = ::GetCommandLineA();
  HANDLE handle = ::CreateFileA(partial.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return 1;
  DWORD written = 0;
  ::WriteFile(handle, commandLine, static_cast<DWORD>(lstrlenA(commandLine)), &written, nullptr);
  ::CloseHandle(handle);
  // Appears whole or not at all.
  return ::MoveFileExA(partial.c_str(), file.c_str(), MOVEFILE_REPLACE_EXISTING) ? 0 : 1;
}
