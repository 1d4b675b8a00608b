/*
 * Reads a catalog text file into CatalogText records and finds numbered placeholders in a text.
 * ReadCatalog goes line by line: a section line sets the header and optional namespace for the
 * entries after it, an entry line adds one record with its escapes undone by Unescape, and blank
 * or '#' lines are skipped. Any other line throws an error naming the path and line number.
 */
#include "tests/catalog/catalog_file.h"

#include <fstream>
#include <regex>
#include <stdexcept>

namespace vantry::test {
namespace {

std::string Unescape(const std::string& text, const std::string& where) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      out += text[i];
      continue;
    }
    // A backslash as the last character has nothing to escape, so it throws.
    if (++i == text.size()) throw std::runtime_error(where + ": escape at the end");
    switch (text[i]) {
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 't': out += '\t'; break;
      case '\\': out += '\\'; break;
      case '"': out += '"'; break;
      // Only these five escapes are accepted, although the entry pattern lets any character follow
      // a backslash.
      default: throw std::runtime_error(where + ": unknown escape");
    }
  }
  return out;
}

}  // namespace

std::vector<CatalogText> ReadCatalog(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  // A section is "[path.h]" or "[path.h a::b]"; a missing namespace leaves match[2] empty, so ns
  // becomes "" for the global namespace.
  static const std::regex section(R"re(^\[([\w./-]+\.h)(?:\s+([A-Za-z_]\w*(?:::[A-Za-z_]\w*)*))?\]$)re");
  // The name must start with 'k', and the quoted value may hold escaped quotes such as \".
  static const std::regex entry(R"re(^(k\w+)\s*=\s*"((?:[^"\\]|\\.)*)"$)re");
  std::vector<CatalogText> texts;
  std::string header, ns, line;
  bool inSection = false;
  for (int number = 1; std::getline(in, line); ++number) {
    // Dropping a trailing '\r' lets files with CRLF line ends match the anchored patterns.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::string where = path + ":" + std::to_string(number);
    const std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') continue;
    std::smatch match;
    if (std::regex_match(line, match, section)) {
      header = match[1];
      ns = match[2];
      inSection = true;
    } else if (std::regex_match(line, match, entry)) {
      if (!inSection) throw std::runtime_error(where + ": a text before the first section");
      texts.push_back(CatalogText{header, ns, match[1], Unescape(match[2], where)});
    } else {
      throw std::runtime_error(where + ": malformed line");
    }
  }
  return texts;
}

std::vector<int> PlaceholderNumbers(const std::string& utf8) {
  std::vector<int> numbers;
  // The loop needs three characters from i, so only one digit fits between the braces; in "{10}"
  // the third character is '0', not '}', so it is not counted.
  for (std::size_t i = 0; i + 2 < utf8.size(); ++i) {
    if (utf8[i] == '{' && utf8[i + 1] >= '0' && utf8[i + 1] <= '9' && utf8[i + 2] == '}') {
      numbers.push_back(utf8[i + 1] - '0');
    }
  }
  return numbers;
}

}  // namespace vantry::test
