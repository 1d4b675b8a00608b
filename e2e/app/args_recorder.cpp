// Started by Vantry for a command text that is no command: writes its own
// command line to app_e2e_args.txt beside it, for the end-to-end test to read.
#include <windows.h>

#include <string>

#include "e2e/support/beside_files.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  const std::string file = e2e::ProgramFolder() + "app_e2e_args.txt";
  const std::string partial = file + ".part";
  if (!e2e::WriteWholeFile(partial, ::GetCommandLineA())) return 1;
  // Appears whole or not at all.
  return ::MoveFileExA(partial.c_str(), file.c_str(), MOVEFILE_REPLACE_EXISTING) ? 0 : 1;
}
