/*
 * Gives tests a self-deleting directory made by mkdtemp, whole-file binary reads and writes, and
 * CP932/UTF-8 conversion. Both conversion functions go through one iconv helper and differ only in
 * failure handling: one returns empty, the other throws.
 */
#include "tests/support/test_files.h"

#include <gtest/gtest.h>
#include <iconv.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace vantry::test {

TempDir::TempDir() {
  char pattern[] = "/tmp/vantry_test_XXXXXX";
  // mkdtemp rewrites the XXXXXX in place, so the pattern must be a writable array, not a pointer
  // to a literal.
  const char* made = ::mkdtemp(pattern);
  if (!made) throw std::runtime_error("mkdtemp failed");
  path_ = made;
}

TempDir::~TempDir() {
  std::error_code ignored;
  // Owner permissions are restored first so a directory a test made read-only can still be
  // emptied; errors are swallowed so cleanup failures do not throw.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(path_, ignored);
}

std::string TempDir::Listing() const {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(path_)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  std::string listing;
  // Each name ends with a semicolon, e.g. files b and a give "a;b;"; an empty directory gives an
  // empty string.
  for (const std::string& name : names) listing += name + ";";
  return listing;
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
}

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened reads as empty.
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

namespace {

// `bytes` converted by iconv from one encoding to the other; false when the
// converter is missing or the bytes do not convert.
bool Convert(const char* from, const char* to, const std::string& bytes, std::string* converted) {
  iconv_t converter = ::iconv_open(to, from);
  if (converter == reinterpret_cast<iconv_t>(-1)) return false;
  std::string input = bytes;
  std::string output(bytes.size() * 4 + 4, '\0');
  char* in = input.data();
  size_t inLeft = input.size();
  char* out = output.data();
  size_t outLeft = output.size();
  const size_t result = ::iconv(converter, &in, &inLeft, &out, &outLeft);
  ::iconv_close(converter);
  if (result == static_cast<size_t>(-1)) return false;
  // outLeft counts the unused buffer bytes, so trimming it leaves only what iconv wrote.
  output.resize(output.size() - outLeft);
  *converted = std::move(output);
  return true;
}

}  // namespace

std::string Cp932ToUtf8(const std::string& bytes) {
  std::string utf8;
  return Convert("CP932", "UTF-8", bytes, &utf8) ? utf8 : std::string();
}

std::string Utf8ToCp932(const std::string& utf8) {
  std::string cp932;
  if (!Convert("UTF-8", "CP932", utf8, &cp932)) throw std::runtime_error("not convertible: " + utf8);
  return cp932;
}

}  // namespace vantry::test
