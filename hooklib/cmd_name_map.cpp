/*
 * Keeps an alias-to-command map and a command-to-alias map as each other's inverse, plus every
 * line's alias in line order. Loading reads the file's bytes, converts its text for the library
 * and hands each line to AddLine, which splits it at the first comma. A later line takes over both
 * its alias and its command from earlier lines.
 */
#include "hooklib/cmd_name_map.h"

#include "hooklib/text_utils.h"
#include "platform/file_bytes.h"

namespace vantry {

namespace {

bool IsTrimmedSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// White space is never the second byte of a double-byte character, so trimming
// needs no double-byte scan.
std::string Trim(const std::string& text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && IsTrimmedSpace(text[begin])) ++begin;
  while (end > begin && IsTrimmedSpace(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

}  // namespace

CCmdNameMap::CCmdNameMap(const std::string& path) { LoadFile(path); }

bool CCmdNameMap::LoadFile(const std::string& path, FileTextReport* report) {
  std::string bytes;
  // An unreadable file returns false before anything is added.
  return ReadFileBytes(path, bytes) && LoadBytes(bytes, report);
}

bool CCmdNameMap::LoadFile(const FilePath& path, FileTextReport* report) {
  std::string bytes;
  return ReadFileBytes(path, bytes) && LoadBytes(bytes, report);
}

bool CCmdNameMap::LoadBytes(const std::string& bytes, FileTextReport* report) {
  const std::string text = LibraryFileText(bytes, report);
  const char* pos = text.data();
  const char* end = pos + text.size();
  std::string line;
  while (ReadTextLine(pos, end, line, '#')) AddLine(line);
  // Once the bytes are read, loading cannot fail.
  return true;
}

void CCmdNameMap::AddLine(const std::string& line) {
  std::string field;
  const std::size_t consumed = GetToken(line, 0, field, ',', false);
  const std::string alias = Trim(field);
  // A command text in one or two pairs of quotes (a path with spaces) loses them.
  const std::string command = StripQuotes(StripQuotes(Trim(line.substr(consumed))));

  // The alias moves to the new command; the command's old alias no longer resolves.
  const auto previousOwner = commandOfAlias_.find(alias);
  if (previousOwner != commandOfAlias_.end()) {
    aliasOfCommand_.erase(previousOwner->second);
    commandOfAlias_.erase(previousOwner);
  }
  const auto previousAlias = aliasOfCommand_.find(command);
  // Example: after "A,x" then "B,x", A no longer resolves.
  if (previousAlias != aliasOfCommand_.end()) commandOfAlias_.erase(previousAlias->second);
  aliasOfCommand_[command] = alias;
  commandOfAlias_[alias] = command;
  // The alias is kept here even when a later line takes it away, so the list has one entry per
  // line.
  m_aliasList.push_back(alias);
}

bool CCmdNameMap::LookupAlias(const char* alias, std::string& command) const {
  // A null alias resolves to nothing.
  if (!alias) return false;
  const auto found = commandOfAlias_.find(alias);
  if (found == commandOfAlias_.end()) return false;
  command = found->second;
  return true;
}

std::string CCmdNameMap::GetAlias(const char* command) const {
  if (!command) return std::string();
  const auto found = aliasOfCommand_.find(command);
  return found == aliasOfCommand_.end() ? std::string(command) : found->second;
}

void CCmdNameMap::GetAliasList(std::vector<std::string>& out) const { out = m_aliasList; }

}  // namespace vantry
