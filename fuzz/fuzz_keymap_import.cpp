// ImportLines over arbitrary lines: every stored chord has a named key, and the
// exported lines import back to the same assignments.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "fuzz_support.h"
#include "hooklib/cmd_name_map.h"
#include "hooklib/key_names.h"

using vantry::CChordKey;
using vantry::CCmdNameMap;
using vantry::CKeyCodeMap;
using vantry::KeyCodeToName;

// Builds one alias table, shared by every input, with a command alias and a quoted program alias,
// then imports the input's lines into a key map bound to it. Each stored chord must have a key
// name and look up to the very text pointer it was stored with. The map's exported lines then go
// into a fresh map on the same table, which must import them without stopping, reach the same
// count and give equal texts, compared by value because the stored texts differ. A failed Require
// aborts, so libFuzzer keeps the input.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using vantry::fuzz::Require;
  static const std::unique_ptr<CCmdNameMap> aliases = [] {
    auto table = std::make_unique<CCmdNameMap>();
    table->AddLine("Next,CMD_MOVENEXTSCREEN");
    table->AddLine("\"Memo\",notepad.exe,C:\\memo.txt");
    return table;
  }();
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  CKeyCodeMap map(aliases.get());
  map.ImportLines(vantry::fuzz::LinesOf(bytes));
  map.ForEach([&map](const CChordKey& chord, const char* text) {
    Require(KeyCodeToName(chord.m_nVirtKey) != nullptr, "every chord has a named key");
    const char* found = nullptr;
    Require(map.Lookup(chord, found) && found == text, "lookup finds the stored text");
  });
  const std::vector<std::string> exported = vantry::fuzz::Exported(map);
  CKeyCodeMap again(aliases.get());
  Require(again.ImportLines(exported), "exported lines import without stopping");
  Require(again.GetCount() == map.GetCount(), "re-import keeps the count");
  map.ForEach([&again](const CChordKey& chord, const char* text) {
    const char* found = nullptr;
    Require(again.Lookup(chord, found) && std::string(found) == text,
            "re-import keeps every assignment");
  });
  return 0;
}
