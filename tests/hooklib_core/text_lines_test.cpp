/*
 * Tests the line reader. ReadTextLine takes a cursor and an end pointer, gives one line at a time
 * without its line end, advances the cursor, and skips lines whose first byte is the comment
 * character. ReadTextLines reads a whole file and appends its lines to a vector. SplitLines drives
 * the reader until it returns false, then checks that the cursor stands exactly at the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hooklib/text_utils.h"
#include "tests/support/test_files.h"

using vantry::ReadTextLine;
using vantry::ReadTextLines;

namespace {

using Lines = std::vector<std::string>;

// The comment character defaults to '#'; passing '\0' turns skipping off.
Lines SplitLines(const std::string& bytes, char comment = '#') {
  const char* pos = bytes.data();
  const char* end = pos + bytes.size();
  Lines lines;
  std::string line;
  while (ReadTextLine(pos, end, line, comment)) lines.push_back(line);
  EXPECT_EQ(pos, end) << "the reader stops exactly at the end of the data";
  return lines;
}

TEST(ReadTextLine, GivesTheLinesOfEachKindOfLineEnd) {
  struct Case {
    const char* what;
    std::string bytes;
    Lines lines;
  };
  // A CR or a NUL ends the line's text, but the reader still moves on to the next LF, so
  // "a\rb\rc\r" gives only "a". A lone lead byte at the end is kept as a line of its own.
  const Case cases[] = {
      {"LF", "a\nb\n", {"a", "b"}},
      {"CR LF as on disk", "a\r\nb\r\n", {"a", "b"}},
      {"mixed", "a\r\nb\nc\r\n", {"a", "b", "c"}},
      {"no final line end", "a\nlast", {"a", "last"}},
      {"no final line end after CR LF", "a\r\nlast", {"a", "last"}},
      {"empty file", "", {}},
      {"only a line end", "\n", {""}},
      {"blank lines are lines", "a\n\n\r\nb", {"a", "", "", "b"}},
      {"a CR cuts the line", "ab\rcd\nef", {"ab", "ef"}},
      {"CR-only line ends make one line cut at its first CR", "a\rb\rc\r", {"a"}},
      {"a NUL ends the line's text", std::string("ab\0cd\nef", 8), {"ab", "ef"}},
      {"a lone lead byte at the very end", "a\n\x95", {"a", "\x95"}},
      {"double-byte text is kept", "\x95\x5C\x8E\xA6\n", {"\x95\x5C\x8E\xA6"}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitLines(c.bytes), c.lines) << c.what;
}

TEST(ReadTextLine, SkipsLinesStartingWithTheCommentCharacterOnly) {
  EXPECT_EQ(SplitLines("#head,with,commas\na#b\n #indented\n#\n#last"),
            (Lines{"a#b", " #indented"}));
  // With '\0' as the comment character, no line is skipped.
  EXPECT_EQ(SplitLines("#x\n#y\n", '\0'), (Lines{"#x", "#y"}));
}

TEST(ReadTextLine, ReadsALineOfAnyLengthWhole) {
  // A one-mebibyte line checks that no fixed buffer size cuts a line short.
  const std::string longLine(1024 * 1024, 'x');
  const Lines lines = SplitLines("first\n" + longLine + "\r\nlast\n");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1], longLine);
  EXPECT_EQ(lines[2], "last");
}

TEST(ReadTextLines, AppendsNonCommentLinesOfTheFile) {
  vantry::test::TempDir dir;
  vantry::test::WriteBytes(dir.File("f.txt"), "# comment\r\none\r\ntwo");
  Lines lines{"kept"};
  ASSERT_TRUE(ReadTextLines(dir.File("f.txt"), lines));
  EXPECT_EQ(lines, (Lines{"kept", "one", "two"}));
}

TEST(ReadTextLines, FailsAndLeavesLinesUnchanged_WhenFileCannotBeRead) {
  vantry::test::TempDir dir;
  Lines lines{"kept"};
  EXPECT_FALSE(ReadTextLines(dir.File("missing.txt"), lines));
  // Opening a directory must fail just as a missing file does, and neither call may touch the
  // vector.
  EXPECT_FALSE(ReadTextLines(dir.path(), lines)) << "a directory is no file";
  EXPECT_EQ(lines, (Lines{"kept"}));
}

TEST(ReadTextLines, KeepsACtrlZByteAsData) {
  vantry::test::TempDir dir;
  // 0x1A mid-file is not taken as the end of the data; the line after it is still read.
  vantry::test::WriteBytes(dir.File("f.txt"), "a\x1A\nb\n");
  Lines lines;
  ASSERT_TRUE(ReadTextLines(dir.File("f.txt"), lines));
  EXPECT_EQ(lines, (Lines{"a\x1A", "b"}));
}

}  // namespace
