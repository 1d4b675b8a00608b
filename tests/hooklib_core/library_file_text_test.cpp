// How the library reads the text of keymap.dat and command.tbl: Shift_JIS as
// written, UTF-8 (with or without a byte order mark) converted, and lines
// that are neither. The rule that tells UTF-8 from Shift_JIS is held against
// the shipped files, every Japanese text of the program and the Shift_JIS
// texts that happen to be valid UTF-8.
#include "hooklib/library_file_text.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "tests/support/test_files.h"

namespace vantry {
namespace {

const std::string kSourceDir = VANTRY_SOURCE_DIR;

// The UTF-8 spelling as code page 932 bytes; empty when it has no such bytes.
std::string Cp932(const std::string& utf8) {
  iconv_t cd = iconv_open("CP932", "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::string();
  std::string in = utf8;
  std::string out(utf8.size() * 2 + 4, '\0');
  char* inPtr = in.data();
  char* outPtr = out.data();
  std::size_t inLeft = in.size();
  std::size_t outLeft = out.size();
  const bool ok = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<std::size_t>(-1);
  iconv_close(cd);
  if (!ok) return std::string();
  out.resize(out.size() - outLeft);
  return out;
}

bool HasNonAscii(const std::string& text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return true;
  }
  return false;
}

// Read as the library reads a file: what it found, and the text it made.
struct Read {
  FileTextReport report;
  std::string text;
};
Read ReadAsLibraryFile(const std::string& bytes) {
  Read read;
  read.text = LibraryFileText(bytes, &read.report);
  return read;
}

// Each quoted string of a resource script (UTF-8) that holds Japanese.
std::vector<std::string> ResourceTexts(const std::string& path) {
  std::vector<std::string> texts;
  const std::string script = test::ReadBytes(path);
  const std::regex quoted("\"((?:[^\"\\\\\\n]|\\\\.)*)\"");
  for (auto it = std::sregex_iterator(script.begin(), script.end(), quoted); it != std::sregex_iterator(); ++it) {
    if (HasNonAscii((*it)[1].str())) texts.push_back((*it)[1].str());
  }
  return texts;
}

// The code without its comments (whose UTF-8 spellings are no texts of the
// program) and with character literals blanked, so that only string literals
// hold quotes.
std::string CodeOnly(const std::string& source) {
  std::string code;
  enum { kCode, kString, kChar, kLineComment, kBlockComment } state = kCode;
  for (std::size_t i = 0; i < source.size(); ++i) {
    const char c = source[i];
    const char next = i + 1 < source.size() ? source[i + 1] : '\0';
    switch (state) {
      case kCode:
        if (c == '/' && next == '/') {
          state = kLineComment;
        } else if (c == '/' && next == '*') {
          state = kBlockComment;
        } else if (c == '\'') {
          state = kChar;
        } else {
          if (c == '"') state = kString;
          code += c;
        }
        break;
      case kString:
        code += c;
        if (c == '\\') {
          code += next;
          ++i;
        } else if (c == '"') {
          state = kCode;
        }
        break;
      case kChar:
        if (c == '\\') ++i;
        else if (c == '\'') state = kCode;
        break;
      case kLineComment:
        if (c == '\n') {
          code += c;
          state = kCode;
        }
        break;
      case kBlockComment:
        if (c == '*' && next == '/') {
          ++i;
          state = kCode;
        }
        break;
    }
  }
  return code;
}

// Each string of a C++ source (adjacent literals joined, escapes decoded)
// that holds Shift_JIS bytes.
std::vector<std::string> SourceTexts(const std::string& path) {
  std::vector<std::string> texts;
  const std::string source = CodeOnly(test::ReadBytes(path));
  const std::regex literals("\"((?:[^\"\\\\\\n]|\\\\.)*)\"(?:\\s*\"((?:[^\"\\\\\\n]|\\\\.)*)\")*");
  const std::regex piece("\"((?:[^\"\\\\\\n]|\\\\.)*)\"");
  for (auto it = std::sregex_iterator(source.begin(), source.end(), literals); it != std::sregex_iterator(); ++it) {
    const std::string run = (*it)[0].str();
    std::string text;
    for (auto p = std::sregex_iterator(run.begin(), run.end(), piece); p != std::sregex_iterator(); ++p) {
      const std::string body = (*p)[1].str();
      for (std::size_t i = 0; i < body.size(); ++i) {
        if (body[i] != '\\' || i + 1 >= body.size()) {
          text += body[i];
        } else if (body[i + 1] == 'x') {
          std::size_t end = i + 2;
          while (end < body.size() && end < i + 4 && std::isxdigit(static_cast<unsigned char>(body[end]))) ++end;
          text += static_cast<char>(std::stoi(body.substr(i + 2, end - i - 2), nullptr, 16));
          i = end - 1;
        } else {
          const char escaped = body[++i];
          text += escaped == 'n' ? '\n' : escaped == 'r' ? '\r' : escaped == 't' ? '\t' : escaped;
        }
      }
    }
    // A wide literal is written in the source's UTF-8 and shown as UTF-16:
    // what a user copies from it is its Shift_JIS spelling.
    const auto at = static_cast<std::size_t>(it->position());
    const bool wide = at > 0 && source[at - 1] == 'L';
    if (wide) text = Cp932(text);
    // Bytes that are no Shift_JIS text (the byte order mark's literal) are no text a user copies.
    if (HasNonAscii(text) && !test::Cp932ToUtf8(text).empty()) texts.push_back(text);
  }
  return texts;
}

// Every Japanese text the program shows, as the Shift_JIS bytes a user might
// copy into keymap.dat or command.tbl: the resource scripts, the texts in the
// code, the text catalog, the guide.
std::vector<std::string> ProgramTextsInShiftJis() {
  std::vector<std::string> texts;
  for (const char* script : {"hooklib/keyhold.rc", "app/res/vantry.rc", "displayconfig/res/screen_settings.rc"}) {
    for (const std::string& utf8 : ResourceTexts(kSourceDir + "/" + script)) {
      const std::string sjis = Cp932(utf8);
      if (!sjis.empty()) texts.push_back(sjis);
    }
  }
  for (const auto& entry : std::filesystem::recursive_directory_iterator(kSourceDir)) {
    const std::string path = entry.path().string();
    if (entry.path().extension() != ".cpp" || path.find("/build") != std::string::npos ||
        path.find("/tests/") != std::string::npos || path.find("/e2e/") != std::string::npos ||
        path.find("/bench/") != std::string::npos || path.find("/fuzz/") != std::string::npos) {
      continue;
    }
    for (const std::string& text : SourceTexts(path)) texts.push_back(text);
  }
  // The text catalog and the guide, line by line.
  for (const char* file : {"/catalog/ja.txt", "/docs/README.ja.md"}) {
    const std::string utf8 = test::ReadBytes(kSourceDir + file);
    std::size_t begin = 0;
    while (begin < utf8.size()) {
      std::size_t end = utf8.find('\n', begin);
      if (end == std::string::npos) end = utf8.size();
      const std::string sjis = Cp932(utf8.substr(begin, end - begin));
      if (HasNonAscii(sjis)) texts.push_back(sjis);
      begin = end + 1;
    }
  }
  return texts;
}

TEST(LibraryFileText, ReadsEveryJapaneseTextOfTheProgram_AsShiftJis) {
  const std::vector<std::string> texts = ProgramTextsInShiftJis();
  ASSERT_GT(texts.size(), 100u);  // the resources, the code's texts and the guide were all found
  std::string all;
  for (const std::string& text : texts) {
    const Read line = ReadAsLibraryFile("F1,0,1,0,0," + text + "\r\n");
    EXPECT_FALSE(line.report.utf8) << test::Cp932ToUtf8(text);
    EXPECT_FALSE(line.report.maybeUtf8) << test::Cp932ToUtf8(text) << " " << testing::PrintToString(text);
    EXPECT_EQ(line.text, "F1,0,1,0,0," + text + "\r\n");
    all += text + "\r\n";
  }
  EXPECT_FALSE(ReadAsLibraryFile(all).report.utf8);
}

TEST(LibraryFileText, ReadsTheShippedFiles_AsShiftJis_WithoutANotice) {
  for (const char* name : {"keymap.dat", "command.tbl"}) {
    SCOPED_TRACE(name);
    const std::string bytes = test::ReadBytes(kSourceDir + "/hooklib/data/" + name);
    ASSERT_TRUE(HasNonAscii(bytes));
    const Read read = ReadAsLibraryFile(bytes);
    EXPECT_FALSE(read.report.utf8Bom);
    EXPECT_FALSE(read.report.utf8);
    EXPECT_EQ(read.report.unreadableLine, 0u);
    EXPECT_EQ(read.text, bytes);
    // The same file saved by Notepad as UTF-8, with and without the mark, reads the same.
    const std::string utf8 = test::Cp932ToUtf8(bytes);
    const Read withoutMark = ReadAsLibraryFile(utf8);
    EXPECT_TRUE(withoutMark.report.utf8);
    EXPECT_EQ(withoutMark.text, bytes);
    const Read withMark = ReadAsLibraryFile("\xEF\xBB\xBF" + utf8);
    EXPECT_TRUE(withMark.report.utf8Bom);
    EXPECT_FALSE(withMark.report.utf8);
    EXPECT_EQ(withMark.text, bytes);
  }
}

// Shift_JIS whose bytes are also valid UTF-8 stays Shift_JIS: half-width
// katakana pairs decode to characters that Shift_JIS has too (и α °), so
// nothing in the UTF-8 reading gives them away; reading them as UTF-8 would
// change them for good at the next save.
TEST(LibraryFileText, ShiftJisThatIsAlsoValidUtf8_StaysShiftJis) {
  const struct {
    const char* utf8Spelling;
    bool maybeUtf8;  // valid UTF-8 with a character of three bytes: told
  } cases[] = {
      {"ﾐｸ", false},          // D0 B8: "и" in UTF-8
      {"ﾎｱ", false},          // CE B1: "α"
      {"ﾂｰ", false},          // C2 B0: "°"
      {"ﾐｸ ﾎｱ ﾂｰ", false},
      {"ﾃｽ", false},          // C3 BD: "ý"
      {"ﾐｯｸｽ", false},        // not valid UTF-8 at all
      {"ｱｲｳｴｵ", false},       // continuation bytes only
      {"表示,ﾃｽ", false},     // Shift_JIS kanji
      {"繝ｼ", true},          // E3 83 BC: "ー" in UTF-8, and Shift_JIS as well
      {"繝｡繝｢蟶ｳ", true},    // "メモ帳" in UTF-8
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.utf8Spelling);
    const std::string sjis = Cp932(c.utf8Spelling);
    ASSERT_FALSE(sjis.empty());
    const Read read = ReadAsLibraryFile("a,0,1,0,0," + sjis + "\r\n");
    EXPECT_FALSE(read.report.utf8);
    EXPECT_EQ(read.report.maybeUtf8, c.maybeUtf8);
    EXPECT_EQ(read.text, "a,0,1,0,0," + sjis + "\r\n");
    EXPECT_EQ(read.report.unreadableLine, 0u);
  }
}

// UTF-8 that is no Shift_JIS is read as UTF-8; a line with a character that
// Shift_JIS cannot hold is named, so that it is neither used nor written back.
TEST(LibraryFileText, Utf8ThatIsNoShiftJis_IsConverted_AndNamesTheLinesShiftJisCannotHold) {
  const struct {
    const char* name;
    std::string bytes;
    bool utf8, bom;
    std::string text;
    std::vector<std::size_t> unholdable;
  } cases[] = {
      {"Japanese", "F1,0,1,0,0,\xE6\x9C\x80\xE5\xA4\xA7\xE5\x8C\x96\r\n", true, false, Cp932("F1,0,1,0,0,最大化\r\n"), {}},
      {"José and 简体 on line 2",
       "F1,0,1,0,0,\xE3\x83\xA1\xE3\x83\xA2\r\nF2,0,1,0,0,C:\\Jos\xC3\xA9\\\xE7\xAE\x80\xE4\xBD\x93.exe\r\n", true,
       false, Cp932("F1,0,1,0,0,メモ\r\n") + "F2,0,1,0,0,C:\\Jos?\\?" + Cp932("体") + ".exe\r\n", {2}},
      {"café with the mark", "\xEF\xBB\xBF" "F1,0,0,0,0,caf\xC3\xA9\r\nF2,0,0,0,0,x\r\nF3,0,0,0,0,\xC3\xA9", false, true,
       "F1,0,0,0,0,caf?\r\nF2,0,0,0,0,x\r\nF3,0,0,0,0,?", {1, 3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Read read = ReadAsLibraryFile(c.bytes);
    EXPECT_EQ(read.report.utf8, c.utf8);
    EXPECT_EQ(read.report.utf8Bom, c.bom);
    EXPECT_EQ(read.text, c.text);
    EXPECT_EQ(read.report.unholdableLines, c.unholdable);
    for (std::size_t line = 1; line <= 3; ++line) {
      const bool unholdable = std::find(c.unholdable.begin(), c.unholdable.end(), line) != c.unholdable.end();
      EXPECT_EQ(read.report.HoldsLine(line), !unholdable) << line;
    }
  }
}

TEST(LibraryFileText, NamesTheFirstLine_ThatIsNeitherShiftJisNorUtf8) {
  struct Case {
    const char* name;
    std::string bytes;
    std::size_t unreadableLine;
  };
  const Case cases[] = {
      {"a lead byte without its trail", "F1,0,0,0,0,a\r\nF2,0,0,0,0,\x82\r\nF3,0,0,0,0,\x82\r\n", 2},
      {"a byte that starts no character", "# \x80\r\nF1,0,0,0,0,b\r\n", 1},
      {"a trail byte out of range", "F1,0,0,0,0,a\r\nF2,0,0,0,0,b\r\nF3,0,0,0,0,\x82\x20\r\n", 3},
      {"0xFD-0xFF", "F1,0,0,0,0,\xFF\r\n", 1},
      {"good Shift_JIS", "F1,0,0,0,0,\x95\x5C\xB1\r\n", 0},
      {"half-width ｡ and ﾟ, the first and the last single byte", "F1,0,0,0,0,\xA1\xDF\r\nF2,0,0,0,0,\xDF", 0},
      {"a UTF-8 file with a mark but broken bytes", "\xEF\xBB\xBF" "F1,0,0,0,0,a\r\nF2,0,0,0,0,\xE3\r\n", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Read read = ReadAsLibraryFile(c.bytes);
    EXPECT_FALSE(read.report.utf8);
    EXPECT_EQ(read.report.unreadableLine, c.unreadableLine);
  }
}

TEST(LibraryFileText, ReadsUtf8_WithACharacterCodePage932Lacks_AsShiftJis) {
  // "é" (C3 A9) and "€" (E2 82 AC) are valid UTF-8, but neither is in code page
  // 932: without the mark, the file is no Japanese UTF-8, and its bytes are
  // valid Shift_JIS (half-width katakana, a kanji).
  const std::string bytes = "F1,0,0,0,0,caf\xC3\xA9\r\nF2,0,0,0,0,\xE2\x82\xAC\r\n";
  const Read read = ReadAsLibraryFile(bytes);
  EXPECT_FALSE(read.report.utf8);
  EXPECT_EQ(read.report.unreadableLine, 0u);
  EXPECT_EQ(read.text, bytes);
  // With the mark, it is UTF-8 all the same; what code page 932 lacks becomes
  // "?", and the line is named.
  const Read marked = ReadAsLibraryFile("\xEF\xBB\xBF" "F1,0,0,0,0,caf\xC3\xA9\r\n");
  EXPECT_TRUE(marked.report.utf8Bom);
  EXPECT_EQ(marked.text, "F1,0,0,0,0,caf?\r\n");
  EXPECT_EQ(marked.report.unholdableLines, std::vector<std::size_t>{1});
}

TEST(LibraryFileText, AsciiOnly_IsShiftJisWithoutANotice) {
  const Read read = ReadAsLibraryFile("F1,0,0,0,0,CMD_ICONIC\r\n");
  EXPECT_FALSE(read.report.utf8Bom);
  EXPECT_FALSE(read.report.utf8);
  EXPECT_EQ(read.report.unreadableLine, 0u);
}

}  // namespace
}  // namespace vantry
