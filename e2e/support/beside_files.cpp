/*
 * Reads and writes whole files by path through owned handles, finds the running program's folder,
 * and swaps a file's content for the lifetime of a guard object. ReplacedFile reads what is at the
 * path before it writes, and its destructor writes that content back or deletes the file when none
 * was there.
 */
#include "e2e/support/beside_files.h"

#include <windows.h>

#include <cstdio>
#include <utility>

#include "platform/cp932.h"
#include "platform/win_handle.h"

namespace e2e {

std::string ProgramFolder() {
  char path[MAX_PATH] = {};
  const DWORD length = ::GetModuleFileNameA(nullptr, path, MAX_PATH);
  // A length of MAX_PATH means the path was cut off, so an empty string is returned instead.
  if (length == 0 || length >= MAX_PATH) return std::string();
  // The last separator; the second byte of a double-byte character may be 0x5C.
  std::size_t end = 0;
  // Stepping by whole characters means a trail byte of 0x5C is never taken for a separator; end
  // lands one past the last backslash, so "C:\a\b.exe" gives "C:\a\".
  for (std::size_t i = 0; i < length; i += vantry::cp932::CharLength(path, i, length)) {
    if (path[i] == '\\') end = i + 1;
  }
  return std::string(path, end);
}

namespace {

vantry::UniqueFileHandle OpenFile(const std::string& path, DWORD access, DWORD disposition) {
  return vantry::UniqueFileHandle(::CreateFileA(path.c_str(), access, FILE_SHARE_READ, nullptr, disposition,
                                                FILE_ATTRIBUTE_NORMAL, nullptr));
}

}  // namespace

bool ReadWholeFile(const std::string& path, std::string* bytes) {
  vantry::UniqueFileHandle file = OpenFile(path, GENERIC_READ, OPEN_EXISTING);
  if (!file) return false;
  std::string content;
  char buffer[4096];
  DWORD read = 0;
  // ReadFile returning zero bytes marks the end of the file.
  while (::ReadFile(file.get(), buffer, sizeof buffer, &read, nullptr) && read > 0) {
    content.append(buffer, read);
  }
  *bytes = std::move(content);
  return true;
}

bool WriteWholeFile(const std::string& path, const std::string& bytes) {
  vantry::UniqueFileHandle file = OpenFile(path, GENERIC_WRITE, CREATE_ALWAYS);
  if (!file) return false;
  DWORD written = 0;
  // A short write counts as failure, just like a failed WriteFile.
  return ::WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
         written == bytes.size();
}

ReplacedFile::ReplacedFile(std::string path, const std::string& content) : path_(std::move(path)) {
  std::string original;
  // When there is no file to read, original_ stays empty, so the destructor deletes the file
  // instead of restoring it.
  if (ReadWholeFile(path_, &original)) original_ = std::move(original);
  written_ = WriteWholeFile(path_, content);
  if (!written_) std::fprintf(stderr, "cannot write %s\n", path_.c_str());
}

ReplacedFile::~ReplacedFile() {
  if (original_) {
    WriteWholeFile(path_, *original_);
  } else {
    ::DeleteFileA(path_.c_str());
  }
}

}  // namespace e2e
