// LoadFile over arbitrary file bytes, then saving and loading again: the saved
// file must give back the same assignments.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"

using vantry::CChordKey;
using vantry::CKeyCodeMap;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using vantry::fuzz::Require;
  static const std::string path = vantry::fuzz::ScratchFile("keymap.dat");
  vantry::fuzz::WriteFile(path, std::string(reinterpret_cast<const char*>(data), size));
  CKeyCodeMap map;
  map.LoadFile(path);
  // SaveFile flushes to the disk, which is slow: one input in eight goes through
  // it, the others write the very bytes it writes.
  if (size % 8 == 0) {
    Require(map.SaveFile(path), "the map saves");
  } else {
    vantry::fuzz::WriteFile(path, map.FileContent());
  }
  CKeyCodeMap reloaded;
  Require(reloaded.LoadFile(path), "the saved file loads without stopping");
  Require(reloaded.GetCount() == map.GetCount(), "the saved file gives as many assignments");
  map.ForEach([&reloaded](const CChordKey& chord, const char* text) {
    const char* found = nullptr;
    Require(reloaded.Lookup(chord, found) && std::string(found) == text,
            "every assignment survives the file");
  });
  return 0;
}
