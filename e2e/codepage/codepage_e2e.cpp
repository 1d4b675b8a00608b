// Vantry's texts under Wine, on the ANSI code page given (932, or 1252 as on
// a Windows whose ANSI code page is not Japanese), with a Japanese user
// interface language or an English one: every text is read back through the
// wide functions and compared with its UTF-16, Japanese where the UI language
// is Japanese and English otherwise; the Japanese aliases of command.tbl and
// the Japanese names of configurations stay Japanese in both. Vantry runs
// from a copy in a folder with a Japanese name (表示テスト, whose 表 ends in
// the byte 0x5C in Shift_JIS), started as the Run key starts it (/startup)
// from another current directory.
//
//   codepage_e2e.exe CODEPAGE [en]        the tests; CODEPAGE is the ANSI code
//                                         page the environment must give, en
//                                         asks for an English UI language
//   codepage_e2e.exe CODEPAGE [en] show N the screen settings dialog with a
//                                         Japanese name, the name dialog, the
//                                         key dialog and the About box open N
//                                         seconds each, for screenshots
#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

#include "e2e/support/checks.h"
#include "e2e/support/message_pump.h"
#include "e2e/support/monitor_rects.h"
#include "e2e/support/other_process_windows.h"
#include "e2e/support/program_copy.h"
#include "e2e/support/run_value.h"
#include "e2e/support/resident_vantry.h"
#include "e2e/support/wide_text.h"

using namespace e2e;

namespace {

// The tray menu's resource number in Vantry.exe.
constexpr int kTrayMenu = 129;

constexpr wchar_t kFolderName[] = L"\x8868\x793A\x30C6\x30B9\x30C8";  // 表示テスト
// 会議室, then an emoji and ẞ that Shift_JIS cannot hold.
constexpr wchar_t kTypedName[] = L"\x4F1A\x8B70\x5BA4\xD83D\xDE42\x1E9E";
constexpr wchar_t kSavedName[] = L"\x4F1A\x8B70\x5BA4??";
const std::string kSavedNameBytes = "\x89\xEF\x8B\x63\x8E\xBA??";
constexpr wchar_t kNextMonitorAlias[] = L"\x6B21\x306E\x30E2\x30CB\x30BF\x3078\x79FB\x52D5";  // 次のモニタへ移動

// The tray menu as the resource script lays it out, by command.
struct MenuItem {
  UINT id;
  const wchar_t* text;
};

// What Vantry must show in one language.
struct Texts {
  LANGID uiLanguage;
  const wchar_t* screenSettingsCaption;
  const wchar_t* nameCaption;
  const wchar_t* aboutCaption;
  // The start of the message of a refused save, up to the file's path.
  const wchar_t* saveRefusedStart;
  MenuItem menu[7];
  // Row 0 of the screen settings list, never stored: in the user's language.
  const wchar_t* liveRow;
  // The shipped alias of CMD_MOVENEXTSCREEN as the key dialog shows it.
  const wchar_t* nextMonitorShown;
};

const Texts kJapanese = {
    0x0411,
    L"\x753B\x9762\x8A2D\x5B9A",                                       // 画面設定
    L"\x8A2D\x5B9A\x540D",                                             // 設定名
    L"\x30D0\x30FC\x30B8\x30E7\x30F3\x60C5\x5831 Vantry",              // バージョン情報 Vantry
    // 設定を保存できませんでした。\n\nファイル: 
    L"\x8A2D\x5B9A\x3092\x4FDD\x5B58\x3067\x304D\x307E\x305B\x3093\x3067\x3057\x305F\x3002\n\n"
    L"\x30D5\x30A1\x30A4\x30EB: ",
    {
        {kMenuScreenSettings, L"\x753B\x9762\x8A2D\x5B9A(&S)"},                              // 画面設定(&S)
        {kMenuKeySettings, L"\x30AD\x30FC\x30DC\x30FC\x30C9\x8A2D\x5B9A(&C)"},                // キーボード設定(&C)
        {kMenuDisplayProperties, L"\x753B\x9762\x306E\x30D7\x30ED\x30D1\x30C6\x30A3(&P)"},  // 画面のプロパティ(&P)
        // ウィンドウの位置を復元する
        {kMenuRestoreWindows, L"\x30A6\x30A3\x30F3\x30C9\x30A6\x306E\x4F4D\x7F6E\x3092\x5FA9\x5143\x3059\x308B"},
        // Windows の起動時に開始する
        {kMenuStartWithWindows, L"Windows \x306E\x8D77\x52D5\x6642\x306B\x958B\x59CB\x3059\x308B"},
        {kMenuAbout, L"\x30D0\x30FC\x30B8\x30E7\x30F3\x60C5\x5831(&A)"},  // バージョン情報(&A)
        {kMenuExit, L"\x7D42\x4E86(&X)"},                                   // 終了(&X)
    },
    L"\x73FE\x5728\x306E\x30E2\x30CB\x30BF\x72B6\x614B",  // 現在のモニタ状態
    kNextMonitorAlias,
};

const Texts kEnglish = {
    0x0409,
    L"Screen settings",
    L"Configuration name",
    L"About Vantry",
    L"The configurations could not be saved.\n\nFile: ",
    {
        {kMenuScreenSettings, L"&Screen settings"},
        {kMenuKeySettings, L"&Keyboard settings"},
        {kMenuDisplayProperties, L"Display &properties"},
        {kMenuRestoreWindows, L"Restore window positions"},
        {kMenuStartWithWindows, L"Start with Windows"},
        {kMenuAbout, L"&About Vantry"},
        {kMenuExit, L"E&xit"},
    },
    L"Current monitors",
    L"\x6B21\x306E\x30E2\x30CB\x30BF\x3078\x79FB\x52D5 (Move to the next monitor)",
};

// The language of this run, from the command line.
const Texts* g_texts = &kJapanese;

// ---- a copy of Vantry in a folder with a Japanese name ----

// keymap.dat as Notepad saves "UTF-8 with BOM", its Right line naming its
// command by the Japanese alias: read on any code page, the alias must
// become Shift_JIS to match command.tbl's.
bool WriteKeymapInUtf8(const ProgramCopy& folder) {
  std::string shipped;
  if (!ReadWholeFileW(folder.File(L"keymap.dat"), &shipped) || shipped.empty()) return false;
  std::wstring text(shipped.size(), L'\0');
  text.resize(static_cast<std::size_t>(
      ::MultiByteToWideChar(932, 0, shipped.data(), static_cast<int>(shipped.size()), &text[0], static_cast<int>(text.size()))));
  const std::wstring command = L"Right,1,0,0,1,CMD_MOVENEXTSCREEN";
  const std::size_t at = text.find(command);
  if (at == std::wstring::npos) return false;
  text.replace(at, command.size(), std::wstring(L"Right,1,0,0,1,") + kNextMonitorAlias);
  std::string utf8(text.size() * 3, '\0');
  utf8.resize(static_cast<std::size_t>(::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                                             &utf8[0], static_cast<int>(utf8.size()), nullptr, nullptr)));
  utf8.insert(0, "\xEF\xBB\xBF");
  HANDLE file = ::CreateFileW(folder.File(L"keymap.dat").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const bool ok = ::WriteFile(file, utf8.data(), static_cast<DWORD>(utf8.size()), &written, nullptr) && written == utf8.size();
  ::CloseHandle(file);
  return ok;
}

bool Exists(const std::wstring& path) { return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// Vantry started from the copy as the Run key starts it; the screen settings
// and name dialogs found by their captions in the user's language.
class Vantry : public ResidentVantry {
 public:
  explicit Vantry(const ProgramCopy& folder) : ResidentVantry(folder.Exe(), folder.parent(), L"/startup") {}

  HWND OpenScreenSettings() { return ResidentVantry::OpenScreenSettings(g_texts->screenSettingsCaption); }
  bool AddNamed(HWND dialog, const std::wstring& name) {
    return ResidentVantry::AddNamed(dialog, name, g_texts->nameCaption);
  }
};

// ---- the tests ----

void Environment_HasTheGivenCodePageAndLanguage(UINT codePage) {
  E2E_CHECK_THAT(::GetACP() == codePage, "ANSI code page %u, the test asks for %u", ::GetACP(), codePage);
  E2E_CHECK_THAT(::GetUserDefaultUILanguage() == g_texts->uiLanguage, "UI language 0x%04X, want 0x%04X",
                 ::GetUserDefaultUILanguage(), g_texts->uiLanguage);
}

// Menus belong to their process under Wine: the items are read from the
// program's resources, by command, in their order (the menu of this thread's
// UI language, which is the user's, as Vantry's is).
void TrayMenu_HasItsItems_InOrder(const ProgramCopy& folder) {
  HMODULE program = ::LoadLibraryExW(folder.Exe().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  if (!E2E_CHECK_THAT(program != nullptr, "Vantry.exe loads as data from the Japanese folder")) return;
  HMENU menu = ::LoadMenuW(program, MAKEINTRESOURCEW(kTrayMenu));
  HMENU popup = menu != nullptr ? ::GetSubMenu(menu, 0) : nullptr;
  if (E2E_CHECK(popup != nullptr)) {
    int previous = -1;
    for (const MenuItem& item : g_texts->menu) {
      wchar_t text[128] = L"";
      ::GetMenuStringW(popup, item.id, text, 128, MF_BYCOMMAND);
      E2E_CHECK_THAT(std::wcscmp(text, item.text) == 0, "menu item %u reads \"%s\", want \"%s\"", item.id,
                     Narrow(text).c_str(), Narrow(item.text).c_str());
      int position = -1;
      for (int i = 0; i < ::GetMenuItemCount(popup); ++i) {
        if (::GetMenuItemID(popup, i) == item.id) position = i;
      }
      E2E_CHECK_THAT(position > previous, "menu item %u at %d, after the one at %d", item.id, position, previous);
      previous = position;
    }
    E2E_CHECK_THAT(previous == ::GetMenuItemCount(popup) - 1, "the exit item is the last item");
  }
  if (menu != nullptr) ::DestroyMenu(menu);
  ::FreeLibrary(program);
}

// Caption and list rows through the wide functions; a name with characters
// Shift_JIS cannot hold is saved with '?' for each, as the list then shows; the
// file lands beside Vantry.exe although it was started elsewhere (/startup).
void ScreenSettings_ShowsItsCaption_AndSavesJapaneseNames(Vantry& vantry, const ProgramCopy& folder) {
  HWND dialog = vantry.OpenScreenSettings();
  if (!E2E_CHECK_THAT(dialog != nullptr, "the screen settings dialog opened with its caption \"%s\" in UTF-16",
                      Narrow(g_texts->screenSettingsCaption).c_str())) {
    return;
  }
  HWND list = ::GetDlgItem(dialog, kConfigList);
  const std::wstring live = RemoteItemText(vantry.process(), list, 0, 1);
  E2E_CHECK_THAT(live == g_texts->liveRow, "row 0 reads \"%s\"", Narrow(live).c_str());
  if (vantry.AddNamed(dialog, kTypedName)) {
    const std::wstring added = RemoteItemText(vantry.process(), list, 1, 1);
    E2E_CHECK_THAT(added == kSavedName, "the new row reads \"%s\", want \"%s\"", Narrow(added).c_str(),
                   Narrow(kSavedName).c_str());
  }
  Click(dialog, IDOK);  // 閉じる(&X)
  E2E_CHECK(WaitGone(dialog));
  std::string bytes;
  if (E2E_CHECK_THAT(ReadWholeFileW(folder.path() + L"MonitorInfo.dat", &bytes),
                     "MonitorInfo.dat was written beside Vantry.exe in 表示テスト")) {
    E2E_CHECK_THAT(bytes.size() >= 8 + 100 && bytes.compare(8, kSavedNameBytes.size() + 1,
                                                            kSavedNameBytes.c_str(), kSavedNameBytes.size() + 1) == 0,
                   "the saved name is 会議室?? in Shift_JIS");
  }
  E2E_CHECK_THAT(!Exists(folder.parent() + L"MonitorInfo.dat"), "nothing was written in the start-up directory");
}

// A message box's text, with the path of the Japanese folder in it.
void RefusedSave_IsToldInTheUsersLanguage(Vantry& vantry, const ProgramCopy& folder) {
  const std::wstring file = folder.path() + L"MonitorInfo.dat";
  if (!E2E_CHECK(::SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY) != 0)) return;
  HWND dialog = vantry.OpenScreenSettings();
  if (E2E_CHECK(dialog != nullptr) && vantry.AddNamed(dialog, L"x")) {
    Click(dialog, IDOK);
    HWND box = WaitForWindow(vantry.pid(), g_texts->screenSettingsCaption, kMessageBoxText);
    if (E2E_CHECK_THAT(box != nullptr, "the refused save is told in a message box")) {
      wchar_t text[2048] = L"";
      ::GetDlgItemTextW(box, kMessageBoxText, text, 2048);
      // GetFullPathName gives Wine's drive letter for the temporary folder.
      const std::wstring want = std::wstring(g_texts->saveRefusedStart);
      const std::wstring shown = text;
      E2E_CHECK_THAT(shown.compare(0, want.size(), want) == 0, "the message reads \"%s\"", Narrow(shown).c_str());
      const std::wstring path = std::wstring(kFolderName) + L"\\MonitorInfo.dat\n";
      E2E_CHECK_THAT(shown.find(path) != std::wstring::npos, "the message names the file in 表示テスト: \"%s\"",
                     Narrow(shown).c_str());
      ::PostMessageW(box, WM_COMMAND, IDOK, 0);
      WaitGone(box);
    }
    PumpFor(300);
    Click(dialog, IDCANCEL);
    WaitGone(dialog);
  }
  ::SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL);
}

// command.tbl and keymap.dat (in UTF-8), read from beside Keyhold.dll in the
// Japanese folder, give the key dialog's command box and list rows their
// Japanese aliases, in English with what each command does.
void KeyDialog_OffersTheAliasesOfCommandTbl(Vantry& vantry) {
  HWND dialog = vantry.OpenKeyDialog();
  if (!E2E_CHECK_THAT(dialog != nullptr, "the key dialog opened with its caption %s",
                      Narrow(vantry.KeyDialogCaption()).c_str())) {
    return;
  }
  const LRESULT found = ::SendMessageW(::GetDlgItem(dialog, kCommandCombo), CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                       reinterpret_cast<LPARAM>(g_texts->nextMonitorShown));
  E2E_CHECK_THAT(found != CB_ERR, "the command box holds \"%s\" in UTF-16", Narrow(g_texts->nextMonitorShown).c_str());
  // The Right row of the UTF-8 keymap.dat shows its command by its alias.
  HWND list = ::GetDlgItem(dialog, kKeyList);
  const int rows = static_cast<int>(::SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
  std::wstring command = L"<no Right row>";
  for (int row = 0; row < rows; ++row) {
    if (RemoteItemText(vantry.process(), list, row, 0) == L"Right") command = RemoteItemText(vantry.process(), list, row, 5);
  }
  E2E_CHECK_THAT(command == g_texts->nextMonitorShown, "the Right row's command reads \"%s\"", Narrow(command).c_str());
  Click(dialog, IDCANCEL);
  E2E_CHECK(WaitGone(dialog));
}

void StartWithWindows_WritesAndRemovesTheRunValue(Vantry& vantry, const ProgramCopy& folder) {
  DeleteRunValue();  // left by an interrupted run
  const std::wstring want = L"\"" + folder.Exe() + L"\" /startup";
  std::wstring value;
  vantry.Command(kMenuStartWithWindows);
  E2E_CHECK_THAT(PumpUntil([&] { return ReadRunValue(&value) == ERROR_SUCCESS; }, 5000), "the Run value was written");
  E2E_CHECK_THAT(value == want, "the Run value reads \"%s\", want \"%s\"", Narrow(value).c_str(), Narrow(want).c_str());
  vantry.Command(kMenuStartWithWindows);
  E2E_CHECK_THAT(PumpUntil([&] { return ReadRunValue(&value) == ERROR_FILE_NOT_FOUND; }, 5000),
                 "choosing the checked item removed the Run value");
  DeleteRunValue();
}

void About_OpensCentredOnThePrimaryWorkArea(Vantry& vantry) {
  vantry.Command(kMenuAbout);
  HWND about = WaitForWindow(vantry.pid(), g_texts->aboutCaption, 0);
  if (!E2E_CHECK_THAT(about != nullptr, "the About box opened with its caption \"%s\"",
                      Narrow(g_texts->aboutCaption).c_str())) {
    return;
  }
  const POINT off = OffPrimaryWorkAreaCentre(about);
  E2E_CHECK_THAT(off.x >= -2 && off.x <= 2 && off.y >= -2 && off.y <= 2, "the About box is off the centre by (%ld,%ld)",
                 off.x, off.y);
  Click(about, IDOK);
  E2E_CHECK(WaitGone(about));
}

// Says that `what` is open, then leaves it so for a screenshot.
void HoldOpen(const char* what, int seconds) {
  std::printf("%s open\n", what);
  std::fflush(stdout);
  PumpFor(static_cast<DWORD>(seconds) * 1000);
}

// Opens each window for a screenshot and says where it is.
int Show(Vantry& vantry, int seconds) {
  HWND dialog = vantry.OpenScreenSettings();
  if (dialog == nullptr) return 1;
  vantry.AddNamed(dialog, kTypedName);
  vantry.AddNamed(dialog, L"\x4F1A\x8B70\x5BA4");
  HoldOpen("screen settings dialog", seconds);
  Click(dialog, kAddConfig);
  if (HWND name = WaitForWindow(vantry.pid(), g_texts->nameCaption, kNameEdit)) {
    HoldOpen("name dialog", seconds);
    Click(name, IDCANCEL);
    WaitGone(name);
  }
  Click(dialog, IDCANCEL);
  WaitGone(dialog);
  vantry.Command(kMenuKeySettings);
  HoldOpen("key dialog", seconds);
  if (HWND keys = WaitForWindow(vantry.pid(), vantry.KeyDialogCaption(), kCommandCombo)) {
    Click(keys, IDCANCEL);
    WaitGone(keys);
  }
  vantry.Command(kMenuAbout);
  HoldOpen("about box", seconds);
  if (HWND about = WaitForWindow(vantry.pid(), g_texts->aboutCaption, 0)) Click(about, IDOK);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: codepage_e2e.exe CODEPAGE [en] [show SECONDS]\n");
    return 2;
  }
  const UINT codePage = static_cast<UINT>(std::strtoul(argv[1], nullptr, 10));
  if (argc >= 3 && std::strcmp(argv[2], "en") == 0) {
    g_texts = &kEnglish;
    --argc;
    ++argv;
  }
  Environment_HasTheGivenCodePageAndLanguage(codePage);
  ProgramCopy folder("vantry-codepage-", kFolderName);
  if (!E2E_CHECK_THAT(folder.copied() && WriteKeymapInUtf8(folder), "Vantry was copied into 表示テスト")) return ExitCode("codepage_e2e");
  if (argc == 4 && std::strcmp(argv[2], "show") == 0) {
    Vantry vantry(folder);
    return vantry.ready() ? Show(vantry, std::atoi(argv[3])) : 1;
  }
  TrayMenu_HasItsItems_InOrder(folder);
  {
    Vantry vantry(folder);
    if (E2E_CHECK_THAT(vantry.ready(), "Vantry started from 表示テスト with /startup")) {
      ScreenSettings_ShowsItsCaption_AndSavesJapaneseNames(vantry, folder);
      RefusedSave_IsToldInTheUsersLanguage(vantry, folder);
      KeyDialog_OffersTheAliasesOfCommandTbl(vantry);
      StartWithWindows_WritesAndRemovesTheRunValue(vantry, folder);
      About_OpensCentredOnThePrimaryWorkArea(vantry);
    }
  }
  return ExitCode("codepage_e2e");
}
