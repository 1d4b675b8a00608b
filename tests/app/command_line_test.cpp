// Vantry's command line: how GetCommandLineA's text is split and what it asks
// for, the WM_COPYDATA record the resident copy accepts, and each request run
// against the fake desktop, a real MonitorInfo.dat and a scripted resident copy.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "app/command_line.h"
#include "app/command_line_run.h"
#include "app/command_line_texts.h"
#include "app/command_text_copy.h"
#include "displayconfig/display_apply.h"
#include "displayconfig/monitor_config.h"
#include "tests/displayconfig/config_samples.h"
#include "tests/fakes/fake_desktop.h"
#include "tests/support/test_files.h"

namespace {

using vantry::CMonitorConfig;
using vantry::CommandLineOutput;
using vantry::CommandLineRequest;
using vantry::CommandLineServices;
using vantry::CommandTextFromCopyData;
using vantry::ParseCommandLine;
using vantry::RunCommandLine;
using vantry::SplitCommandLine;
using vantry::UnencodableInArguments;
using vantry::kCopyDataCommandText;
using vantry::kExitNoResident;
using vantry::kExitNotFound;
using vantry::kExitOk;
using vantry::kExitRefused;
using vantry::kExitUsage;
using vantry::kMaxCommandTextBytes;
using vantry::kNamelessRecordTrace;
using vantry::test::Cp932ToUtf8;
using Kind = CommandLineRequest::Kind;
using Strings = std::vector<std::string>;

// "会議室" and "表示" in Shift_JIS; 表 is 0x95 0x5C, its second byte a backslash.
const std::string kMeetingRoom = "\x89\xEF\x8B\x63\x8E\xBA";
const std::string kDisplay = "\x95\x5C\x8E\xA6";

// Lines are split as the C runtime splits argv, and the program name is dropped. A double-byte
// character is read whole, so its trail byte is never taken for a backslash or a quote. An
// unclosed quote runs to the end. Inside quotes, "" gives one literal quote. Example: /command
// "C:\dir\\" has two backslashes before the closing quote; they become one and the quote still
// closes, giving C:\dir\.
TEST(SplitCommandLineTest, FollowsTheRuntimesRules_AndKeepsDoubleByteCharactersWhole) {
  const struct {
    std::string line;
    Strings arguments;
  } cases[] = {
      {"Vantry.exe", {}},
      {"\"C:\\Program Files\\Vantry\\Vantry.exe\"", {}},
      {"\"C:\\Program Files\\Vantry\\Vantry.exe\"   ", {}},
      {"Vantry.exe /list", {"/list"}},
      {"\"C:\\a b\\Vantry.exe\" /apply \"" + kMeetingRoom + "\"", {"/apply", kMeetingRoom}},
      {"Vantry.exe\t/apply\t\"two words\"", {"/apply", "two words"}},
      {"Vantry.exe /apply a\" b \"c", {"/apply", "a b c"}},
      {"Vantry.exe /apply \"\"", {"/apply", ""}},
      {"Vantry.exe /command \"say \\\"hi\\\"\"", {"/command", "say \"hi\""}},
      {"Vantry.exe /command \"a \"\" b\"", {"/command", "a \" b"}},
      {"Vantry.exe /command C:\\dir\\tool.exe,D:\\x\\", {"/command", "C:\\dir\\tool.exe,D:\\x\\"}},
      {"Vantry.exe /command \"C:\\dir\\\\\"", {"/command", "C:\\dir\\"}},
      {"Vantry.exe /command \\\\\\\"x", {"/command", "\\\"x"}},
      // 表 before a closing quote: its 0x5C is no backslash escaping the quote.
      {"Vantry.exe /apply \"" + kDisplay + "\" /list", {"/apply", kDisplay, "/list"}},
      {"Vantry.exe /apply " + kDisplay + "\"x y\"", {"/apply", kDisplay + "x y"}},
      // A program name in a folder named 表示 ends at its blank all the same.
      {"C:\\" + kDisplay + "\\Vantry.exe /list", {"/list"}},
      // A lead byte at the very end stands alone.
      {"Vantry.exe /apply \x95", {"/apply", "\x95"}},
      {"Vantry.exe /apply \"open", {"/apply", "open"}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitCommandLine(c.line.c_str()), c.arguments) << c.line;
  // A null command line yields no arguments rather than failing.
  EXPECT_EQ(SplitCommandLine(nullptr), Strings{});
}

// Switches may begin with / or - and match in any case, but must be the whole word. Each switch
// takes exactly the values it needs, so a missing, empty or extra value is an error. So is a
// /command value longer than kMaxCommandTextBytes.
TEST(ParseCommandLineTest, EachSwitchWithItsArguments) {
  const struct {
    Strings arguments;
    Kind kind;
    std::string argument;
  } cases[] = {
      {{}, Kind::kStart, ""},
      {{"/apply", kMeetingRoom}, Kind::kApply, kMeetingRoom},
      {{"-APPLY", "x"}, Kind::kApply, "x"},
      {{"/command", "CMD_MOVESCREENNUM2"}, Kind::kCommand, "CMD_MOVESCREENNUM2"},
      {{"/Command", "notepad.exe,D:\\memo.txt"}, Kind::kCommand, "notepad.exe,D:\\memo.txt"},
      {{"/list"}, Kind::kList, ""},
      {{"/?"}, Kind::kUsage, ""},
      {{"-?"}, Kind::kUsage, ""},
      // Unknown switches, plain words, missing, empty and extra arguments.
      {{"/apply"}, Kind::kError, ""},
      {{"/apply", ""}, Kind::kError, ""},
      {{"/command"}, Kind::kError, ""},
      {{"/list", "x"}, Kind::kError, ""},
      {{"/apply", "a", "b"}, Kind::kError, ""},
      {{"/?", "x"}, Kind::kError, ""},
      {{"/applyx", "a"}, Kind::kError, ""},
      {{"/"}, Kind::kError, ""},
      {{"/x"}, Kind::kError, ""},
      {{"apply", "a"}, Kind::kError, ""},
      {{"/command", std::string(kMaxCommandTextBytes + 1, 'a')}, Kind::kError, ""},
  };
  for (const auto& c : cases) {
    const CommandLineRequest request = ParseCommandLine(c.arguments);
    std::string shown;
    // Arguments are cut to 20 bytes in the failure message because one case is
    // kMaxCommandTextBytes + 1 bytes long.
    for (const auto& a : c.arguments) shown += "[" + a.substr(0, 20) + "]";
    EXPECT_EQ(request.kind, c.kind) << shown;
    EXPECT_EQ(request.argument, c.argument) << shown;
    // An error message is present exactly when the kind is kError, and absent for every other
    // kind.
    EXPECT_EQ(request.error.empty(), c.kind != Kind::kError) << shown;
  }
  // The limit itself is allowed: exactly kMaxCommandTextBytes bytes still parse as a command,
  // while one more byte is an error above.
  EXPECT_EQ(ParseCommandLine({"/command", std::string(kMaxCommandTextBytes, 'a')}).kind, Kind::kCommand);
}

// Messages are Shift_JIS bytes; Cp932ToUtf8 turns them into UTF-8 so the expected texts can be
// written as plain literals.
TEST(ParseCommandLineTest, Errors_NameWhatWasWrong) {
  EXPECT_EQ(Cp932ToUtf8(ParseCommandLine({"/frobnicate"}).error), "わからない指定です: /frobnicate");
  EXPECT_EQ(Cp932ToUtf8(ParseCommandLine({"/apply"}).error), "/apply のあとに値を指定してください。");
  EXPECT_EQ(Cp932ToUtf8(ParseCommandLine({"/list", "extra"}).error), "余分な引数があります: extra");
}

// A character Shift_JIS cannot hold would reach the name or the command as
// '?': a different name, or a program started on a path that does not exist.
// The program's own folder may be named anything.
TEST(UnencodableArgumentTest, CountsTheArgumentsOnly_AndAValueThatLostACharacterIsRefused) {
  // Only the arguments after the program name are counted, so characters outside Shift_JIS in its
  // path, quoted or not, do not count. Each character that cannot be held counts once, and an
  // emoji counts once even though it takes two UTF-16 units.
  const struct {
    std::u16string line;
    std::size_t unencodable;
  } cases[] = {
      {u"Vantry.exe /apply \u4F1A\u8B70\u5BA4", 0},                   // 会議室
      {u"\"C:\\Jos\u00E9 \u7B80\u4F53\\Vantry.exe\" /apply x", 0},  // "C:\José 简体\Vantry.exe"
      {u"C:\\Jos\u00E9\\Vantry.exe /list", 0},
      {u"Vantry.exe /apply Jos\u00E9", 1},
      {u"Vantry.exe /command \"notepad.exe,C:\\Jos\u00E9\\\U0001F600.txt\"", 2},  // é and an emoji
      {u"\"Vantry.exe\"\t/apply \u00E9", 1},
      {u"", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(UnencodableInArguments(c.line), c.unencodable) << c.line.size();

  // The second argument is the count from UnencodableInArguments. Here the count of 1 marks the
  // '?' in the path as a lost character, so the request becomes kError.
  const CommandLineRequest refused = ParseCommandLine({"/command", "notepad.exe,C:\\Jos?\\a.txt"}, 1);
  EXPECT_EQ(refused.kind, Kind::kError);
  // Comparing find with 0 checks that the message starts with this explanation while allowing more
  // text to follow.
  EXPECT_EQ(Cp932ToUtf8(refused.error).find("/command のあとの値に、Shift_JIS で表せない文字があります。"), 0u);
  EXPECT_EQ(ParseCommandLine({"/apply", "Jos?"}, 1).kind, Kind::kError);
  // A request without a value has nothing that could have lost a character.
  EXPECT_EQ(ParseCommandLine({"/list"}, 1).kind, Kind::kList);
  // A literal '?' that the user typed is kept.
  EXPECT_EQ(ParseCommandLine({"/apply", "?"}, 0).argument, "?");
}

// A WM_COPYDATA payload is taken only when its kind is kCopyDataCommandText, its pointer is
// non-null, its size is from 1 to kMaxCommandTextBytes and it holds no NUL byte. That last rule
// also refuses a terminator counted into the size. On refusal the output string is left as it was.
TEST(CommandTextFromCopyDataTest, TakesOnlyABoundedTextOfItsOwnKind) {
  const std::string longest(kMaxCommandTextBytes, 'a');
  const std::string tooLong(kMaxCommandTextBytes + 1, 'a');
  const struct {
    ULONG_PTR kind;
    const void* data;
    DWORD size;
    bool taken;
  } cases[] = {
      {kCopyDataCommandText, "CMD_ICONIC", 10, true},
      {kCopyDataCommandText, longest.data(), static_cast<DWORD>(longest.size()), true},
      {kCopyDataCommandText, tooLong.data(), static_cast<DWORD>(tooLong.size()), false},
      {kCopyDataCommandText, "CMD_ICONIC", 0, false},
      {kCopyDataCommandText, nullptr, 10, false},
      {kCopyDataCommandText, "CMD\0ICONIC", 10, false},
      {kCopyDataCommandText, "CMD_ICONIC", 11, false},  // the NUL after it counted in
      {0, "CMD_ICONIC", 10, false},
  };
  for (const auto& c : cases) {
    // The string is seeded with a known value so a refused payload can be shown to leave it
    // untouched.
    std::string text = "untouched";
    EXPECT_EQ(CommandTextFromCopyData(c.kind, c.data, c.size, &text), c.taken) << c.size;
    if (c.taken) {
      EXPECT_EQ(text, std::string(static_cast<const char*>(c.data), c.size));
    } else {
      EXPECT_EQ(text, "untouched");
    }
  }
}

// ---- running the requests ----

class ScriptedResident : public vantry::IResidentCopy {
 public:
  // Every text that reaches the resident copy is recorded in sent and gets this answer, so tests
  // can script kNoResident or kRefused.
  Answer answer = Answer::kAccepted;
  Strings sent;
  Answer SendCommandText(const std::string& text) override {
    sent.push_back(text);
    return answer;
  }
};

// Each test gets a fake desktop with two monitors: a 1024x768 primary and an 800x600 monitor to
// its right. It also gets a MonitorInfo.dat in a temp directory holding one configuration that
// moves the second monitor to the primary's left.
class RunCommandLineTest : public ::testing::Test {
 protected:
  RunCommandLineTest() {
    desktop_.AddAttachedMonitors({vantry::MakeRect(0, 0, 1024, 768), vantry::MakeRect(1024, 0, 1824, 600)});
    using displayconfig_test::Config;
    using displayconfig_test::Mode;
    using displayconfig_test::Record;
    CMonitorConfig saved;
    // The saved DISPLAY2 mode puts that monitor at x -800, so after a successful apply its
    // rectangle is (-800,0)-(0,600).
    saved.Add(Config(kMeetingRoom, {Record(0, "\\\\.\\DISPLAY1", 5, Mode(1024, 768, 0, 0)),
                                    Record(1, "\\\\.\\DISPLAY2", 1, Mode(800, 600, -800, 0))}));
    EXPECT_TRUE(saved.Save(path_.c_str()));
    // The file's bytes are kept so tests can show that a run left the file unchanged.
    bytes_ = vantry::test::ReadBytes(path_);
  }

  CommandLineOutput Run(const Strings& arguments) {
    // desktop_ fills both service slots. The last string is the path shown in messages, distinct
    // from the real temp path so that texts can be compared exactly.
    CommandLineServices services{desktop_, desktop_, resident_, path_, "C:\\work\\MonitorInfo.dat"};
    return RunCommandLine(ParseCommandLine(arguments), services);
  }

  // dir_ is declared before path_ because members are initialised in declaration order, and path_
  // is built from dir_.
  vantry::test::TempDir dir_;
  std::string path_ = dir_.File("MonitorInfo.dat");
  std::string bytes_;
  vantry::FakeDesktop desktop_;
  ScriptedResident resident_;
};

TEST_F(RunCommandLineTest, Apply_KnownName_SwitchesTheDesktopAndExitsZero) {
  const CommandLineOutput output = Run({"/apply", kMeetingRoom});
  EXPECT_EQ(output.exitCode, kExitOk);
  EXPECT_EQ(output.err, "");
  EXPECT_EQ(desktop_.MonitorRects()[1], vantry::MakeRect(-800, 0, 0, 600));
  // Applying only reads the file; it never writes it back.
  EXPECT_EQ(vantry::test::ReadBytes(path_), bytes_);
  EXPECT_TRUE(resident_.sent.empty());
}

TEST_F(RunCommandLineTest, Apply_UnknownNameOrNoFile_ExitsTwoWithTheNameAndFile) {
  const CommandLineOutput unknown = Run({"/apply", "x"});
  EXPECT_EQ(unknown.exitCode, kExitNotFound);
  EXPECT_EQ(Cp932ToUtf8(unknown.err),
            "「x」という名前の設定は C:\\work\\MonitorInfo.dat にありません。/list で名前を確かめてください。\n");
  // With the file removed, the same known name also ends with kExitNotFound, and the desktop is
  // left as it was.
  std::remove(path_.c_str());
  const CommandLineOutput missing = Run({"/apply", kMeetingRoom});
  EXPECT_EQ(missing.exitCode, kExitNotFound);
  EXPECT_NE(Cp932ToUtf8(missing.err).find("C:\\work\\MonitorInfo.dat がありません"), std::string::npos);
  EXPECT_EQ(desktop_.MonitorRects()[1], vantry::MakeRect(1024, 0, 1824, 600));
}

TEST_F(RunCommandLineTest, Apply_Refused_ExitsThreeNamingTheDevice) {
  // The second display device refuses any mode change. The run still reports the configuration
  // name and the refusing device, and ends with kExitRefused.
  desktop_.DisplayDevice(1).refuseChangesWith = DISP_CHANGE_BADMODE;
  const CommandLineOutput output = Run({"/apply", kMeetingRoom});
  EXPECT_EQ(output.exitCode, kExitRefused);
  const std::string err = Cp932ToUtf8(output.err);
  EXPECT_EQ(err.find("設定「会議室」に切り替えましたが"), 0u) << err;
  EXPECT_NE(err.find("\\\\.\\DISPLAY2"), std::string::npos) << err;
}

// A file written by another tool: "会議室"'s right monitor lost its device
// name. Handed over as "", the system took it for the primary.
TEST_F(RunCommandLineTest, Apply_RecordWithoutADeviceName_NeverReachesTheSystem_ThePrimaryKeepsItsMode) {
  using displayconfig_test::Config;
  using displayconfig_test::Mode;
  using displayconfig_test::Record;
  // Overwrites the fixture's file with a configuration whose second record has an empty device
  // name.
  CMonitorConfig saved;
  saved.Add(Config(kMeetingRoom, {Record(0, "\\\\.\\DISPLAY1", 5, Mode(1024, 768, 0, 0)),
                                  Record(1, "", 1, Mode(640, 480, -640, 0))}));
  ASSERT_TRUE(saved.Save(path_.c_str()));
  Run({"/apply", kMeetingRoom});
  for (const vantry::DisplayCall& call : desktop_.DisplayCallsOf({vantry::DisplayCall::Kind::kChangeDisplaySettingsEx})) {
    // Any mode-carrying call with an empty device name fails the test.
    EXPECT_FALSE(call.hasMode && call.device.empty()) << "a mode handed over for \"\"";
  }
  bool traced = false;
  for (const vantry::DisplayCall& call : desktop_.DisplayCallsOf({vantry::DisplayCall::Kind::kOutputDebugString})) {
    // The skip is reported through OutputDebugString; the fake records the trace text in the
    // call's device field.
    traced = traced || call.device == kNamelessRecordTrace;
  }
  EXPECT_TRUE(traced);
  // The primary keeps its rectangle and its 1024-wide mode, not the nameless record's 640x480.
  EXPECT_EQ(desktop_.MonitorRects()[0], vantry::MakeRect(0, 0, 1024, 768));
  EXPECT_EQ(desktop_.DisplayDevice(0).currentMode.dmPelsWidth, 1024u);
}

TEST_F(RunCommandLineTest, List_PrintsTheSavedConfigurations) {
  const CommandLineOutput output = Run({"/list"});
  EXPECT_EQ(output.exitCode, kExitOk);
  // /list numbers the configurations from 1 and gives each record's device, size and rectangle.
  // The rectangle is position plus size: (-800,0) with 800x600 gives (-800,0)-(0,600).
  EXPECT_EQ(Cp932ToUtf8(output.out),
            "1: 会議室\n"
            "    \\\\.\\DISPLAY1  1024 x 768  (0,0)-(1024,768)\n"
            "    \\\\.\\DISPLAY2  800 x 600  (-800,0)-(0,600)\n");
  // A file that exists but holds no configurations is not an error: the run exits 0 with a note on
  // stdout.
  ASSERT_TRUE(CMonitorConfig().Save(path_.c_str()));
  const CommandLineOutput none = Run({"/list"});
  EXPECT_EQ(none.exitCode, kExitOk);
  EXPECT_EQ(Cp932ToUtf8(none.out), "保存された設定はありません (C:\\work\\MonitorInfo.dat)。\n");
}

// A script that lists before it applies must see that the file is not there,
// as /apply lets it see.
TEST_F(RunCommandLineTest, List_WithoutTheFile_ExitsTwoNamingTheFile) {
  std::remove(path_.c_str());
  const CommandLineOutput output = Run({"/list"});
  EXPECT_EQ(output.exitCode, kExitNotFound);
  // Nothing goes to stdout, so a script reading the list sees no partial output.
  EXPECT_EQ(output.out, "");
  EXPECT_EQ(Cp932ToUtf8(output.err), "C:\\work\\MonitorInfo.dat がありません。画面設定で設定を保存してから使ってください。\n");
}

// Another display switch (the dialog's, another /apply) holds the machine's
// switch lock past the wait: nothing is changed, and the caller is told so.
TEST_F(RunCommandLineTest, Apply_WhileAnotherSwitchHoldsTheLock_ChangesNothingAndExitsThree) {
  // The fake reports the machine-wide switch lock as held by someone else, so the apply gives up
  // after its wait.
  desktop_.HoldDisplaySwitchLockElsewhere(true);
  const CommandLineOutput output = Run({"/apply", kMeetingRoom});
  EXPECT_EQ(output.exitCode, kExitRefused);
  EXPECT_EQ(Cp932ToUtf8(output.err),
            "設定「会議室」に切り替えませんでした。別の表示設定の切り替えが終わりません。しばらくしてからもう一度試してください。\n");
  EXPECT_EQ(desktop_.MonitorRects()[1], vantry::MakeRect(1024, 0, 1824, 600));
  // No display change is attempted at all, not even one that is later undone.
  EXPECT_TRUE(desktop_.DisplayCallsOf({vantry::DisplayCall::Kind::kChangeDisplaySettingsEx}).empty());
}

TEST_F(RunCommandLineTest, Command_GoesToTheResidentCopy_OrFailsWithoutOne) {
  // The command text reaches the resident copy exactly as given.
  EXPECT_EQ(Run({"/command", "CMD_MOVESCREENNUM2"}).exitCode, kExitOk);
  EXPECT_EQ(resident_.sent, Strings{"CMD_MOVESCREENNUM2"});

  resident_.answer = vantry::IResidentCopy::Answer::kNoResident;
  const CommandLineOutput none = Run({"/command", "CMD_ICONIC"});
  EXPECT_EQ(none.exitCode, kExitNoResident);
  EXPECT_EQ(Cp932ToUtf8(none.err), "常駐している Vantry がないため、コマンドを渡せませんでした。先に Vantry を起動してください。\n");

  resident_.answer = vantry::IResidentCopy::Answer::kRefused;
  // A resident copy that refuses still ends with kExitNoResident, the same code as having no
  // resident copy.
  EXPECT_EQ(Run({"/command", "CMD_ICONIC"}).exitCode, kExitNoResident);
}

TEST_F(RunCommandLineTest, UsageAndErrors) {
  // /? prints the usage to stdout and exits 0. An unknown switch instead puts the error followed
  // by the usage on stderr and exits kExitUsage.
  const CommandLineOutput usage = Run({"/?"});
  EXPECT_EQ(usage.exitCode, kExitOk);
  EXPECT_EQ(usage.out, vantry::command_line_texts::kUsage);
  const CommandLineOutput wrong = Run({"/nope"});
  EXPECT_EQ(wrong.exitCode, kExitUsage);
  EXPECT_EQ(wrong.out, "");
  EXPECT_NE(wrong.err.find(vantry::command_line_texts::kUsage), std::string::npos);
  EXPECT_EQ(Cp932ToUtf8(wrong.err).find("わからない指定です: /nope"), 0u);
  // A usage error touches neither the resident copy nor the file.
  EXPECT_TRUE(resident_.sent.empty());
  EXPECT_EQ(vantry::test::ReadBytes(path_), bytes_);
}

// The texts are kept as Shift_JIS byte strings. Each is converted to UTF-8 and compared with the
// intended wording, so a wrong byte shows up as a mismatch. {0} and {1} are filled in where a text
// is used, as the run tests show.
TEST(CommandLineTextsTest, TheShiftJisTextsSpellWhatTheyMean) {
  namespace t = vantry::command_line_texts;
  const std::pair<const char*, const char*> texts[] = {
      {t::kUsage,
       "使い方: Vantry.exe [/apply \"設定名\" | /command コマンド | /list | /?]\n\n"
       "  引数なし            常駐して、トレイから使います。\n"
       "  /apply \"設定名\"     現在のフォルダーの MonitorInfo.dat に保存された設定に、表示を切り替えます。\n"
       "  /command コマンド   常駐している Vantry に、キーを押したときと同じようにコマンドを実行させます。\n"
       "                      コマンドは CMD_MOVENEXTSCREEN などか、keymap.dat と同じ「プログラム,引数」です。\n"
       "  /list               保存された設定を、番号、名前、モニターの大きさと位置で一覧にします。\n"
       "  /?                  この使い方を表示します。\n\n"
       "終了コード: 0 成功、1 使い方の誤り、2 設定が見つからないかファイルを読めない、\n"
       "            3 Windows が表示の変更を受け付けなかった、4 常駐している Vantry に渡せなかった\n"},
      {t::kUnknownSwitch, "わからない指定です: {0}"},
      {t::kMissingArgument, "{0} のあとに値を指定してください。"},
      {t::kExtraArgument, "余分な引数があります: {0}"},
      {t::kCommandTooLong, "コマンドが長すぎます ({0} バイトまで)。"},
      {t::kUnencodableArgument,
       "{0} のあとの値に、Shift_JIS で表せない文字があります。設定の名前とコマンドには、Shift_JIS で表せる文字 "
       "(日本語、英数字など) だけを使ってください。"},
      {t::kUnknownName, "「{0}」という名前の設定は {1} にありません。/list で名前を確かめてください。"},
      {t::kFileMissing, "{0} がありません。画面設定で設定を保存してから使ってください。"},
      {t::kFileUnreadable, "{0} を読み取れませんでした。"},
      {t::kFileDamaged, "{0} の一部を読み取れませんでした。読み取れた設定だけを使っています。"},
      {t::kApplyRefused, "設定「{0}」に切り替えましたが、次のモニタは指定どおりになりませんでした。\n\n{1}"},
      {t::kNoConfigs, "保存された設定はありません ({0})。"},
      {t::kNoResident, "常駐している Vantry がないため、コマンドを渡せませんでした。先に Vantry を起動してください。"},
      {t::kResidentRefused, "常駐している Vantry がコマンドを受け取りませんでした。"},
  };
  for (const auto& [bytes, utf8] : texts) EXPECT_EQ(Cp932ToUtf8(bytes), utf8);
}

}  // namespace
