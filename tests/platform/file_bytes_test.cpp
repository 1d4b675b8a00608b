// Reading a whole file and replacing one safely, with binary content: the
// MonitorInfo.dat records hold NUL bytes, CR LF pairs and 0x1A bytes that a
// text-mode path would change.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/atomic_file.h"
#include "platform/file_bytes.h"

namespace {

namespace fs = std::filesystem;

// Each test gets its own new temporary folder, made by mkdtemp and removed with everything in it
// afterwards; the error code keeps a failed removal from throwing.
class FileBytesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "vantry_files_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }
  std::string File(const std::string& name) const { return (dir_ / name).string(); }
  // The folder's names joined with ";" let a test check in one comparison that no temporary file
  // is left behind.
  std::string Listing() const {
    std::string names;
    for (const auto& entry : fs::directory_iterator(dir_)) names += entry.path().filename().string() + ";";
    return names;
  }
  // Reads the file in binary mode apart from the code under test, so what was written is checked
  // byte for byte.
  static std::string OnDisk(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  fs::path dir_;
};

std::string BinaryBytes(std::size_t size) {
  std::string bytes(size, '\0');
  // The i / 251 term shifts the pattern, so bytes do not repeat with a period of 256.
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
  // The first four bytes become CR, LF, 0x1A and NUL; the length 4 keeps the NUL, and shorter
  // sizes skip this.
  if (size >= 4) bytes.replace(0, 4, std::string("\r\n\x1a\0", 4));
  return bytes;
}

TEST_F(FileBytesTest, ReplaceThenRead_GiveBackEveryByte_AtAndAroundTheReadBlockSize) {
  // Sizes 0 and 1 cover the smallest files, the others lie around 16384 bytes and past two such
  // blocks.
  for (std::size_t size : {0u, 1u, 16383u, 16384u, 16385u, 40000u}) {
    SCOPED_TRACE(size);
    const std::string bytes = BinaryBytes(size);
    ASSERT_TRUE(vantry::ReplaceFileContents(File("data.bin"), bytes));
    EXPECT_EQ(OnDisk(File("data.bin")), bytes);
    // The read target starts as "stale", so the check also shows that reading replaces its
    // contents rather than appending.
    std::string read = "stale";
    ASSERT_TRUE(vantry::ReadFileBytes(File("data.bin"), read));
    EXPECT_EQ(read, bytes);
  }
  EXPECT_EQ(Listing(), "data.bin;") << "no temporary file stays behind";
}

TEST_F(FileBytesTest, Replace_LeavesNothingOfALongerOldFile) {
  ASSERT_TRUE(vantry::ReplaceFileContents(File("data.bin"), std::string(5000, 'o')));
  // The second write is 4 bytes after 5000; the file must end with the new bytes, nothing old kept
  // after them.
  ASSERT_TRUE(vantry::ReplaceFileContents(File("data.bin"), std::string("new\0", 4)));
  EXPECT_EQ(OnDisk(File("data.bin")), std::string("new\0", 4));
}

TEST_F(FileBytesTest, Replace_FailsAndLeavesNothing_WhenTheFolderIsMissing) {
  EXPECT_FALSE(vantry::ReplaceFileContents(File("missing/data.bin"), "x"));
  EXPECT_EQ(Listing(), "");
}

TEST_F(FileBytesTest, Read_FailsAndLeavesTheBytes_WhenTheFileIsMissingOrAFolder) {
  std::string bytes = "kept";
  EXPECT_FALSE(vantry::ReadFileBytes(File("missing.bin"), bytes));
  EXPECT_EQ(bytes, "kept");
  fs::create_directory(dir_ / "folder");
  EXPECT_FALSE(vantry::ReadFileBytes(File("folder"), bytes));
  EXPECT_EQ(bytes, "kept");
}

}  // namespace
