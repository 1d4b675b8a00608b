// The key map's hot path (the hook's lookup on every key-down) and its file.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "hooklib/key_code_map.h"
#include "hooklib/key_names.h"

using vantry::CChordKey;
using vantry::CKeyCodeMap;
using vantry::KeyCodeToName;
using vantry::g_KeyNameTable;
using vantry::kKeyNameCount;

namespace {

// Every chord a key name can give: each distinct code with the 16 modifier sets.
std::vector<CChordKey> AllNamedChords() {
  std::vector<CChordKey> chords;
  for (int row = 0; row < kKeyNameCount; ++row) {
    const int code = g_KeyNameTable[row].code;
    // KeyCodeToName gives one name per code, so only that name's row is used, and each code adds
    // its 16 chords once.
    if (KeyCodeToName(code) != g_KeyNameTable[row].name) continue;  // a later row of a shared code
    for (int mods = 0; mods < 16; ++mods) {
      // Bit 8 of mods sets the second constructor argument, bit 4 the third, bit 2 the fourth and
      // bit 1 the fifth; mods 6 gives (false, true, true, false).
      chords.emplace_back(code, (mods & 8) != 0, (mods & 4) != 0, (mods & 2) != 0, (mods & 1) != 0);
    }
  }
  return chords;
}

struct ThousandChordMap {
  ThousandChordMap() {
    std::vector<CChordKey> all = AllNamedChords();
    // Spread the 1,000 stored chords over all keys; the rest are the misses.
    const std::size_t n = all.size();
    for (std::size_t i = 0; i < n; ++i) {
      // Picks the indexes where the integer part of i * 1000 / n steps up, which spreads exactly
      // 1,000 picks evenly when n is at least 1,000. With n = 1600, i = 0 gives 0 against 0 and is
      // missed, while i = 1 gives 1 against 0 and is stored. With n below 1,000 every chord is
      // stored and `missing` stays empty.
      if ((i + 1) * 1000 / n > i * 1000 / n) {
        stored.push_back(all[i]);
        map.SetCommand(all[i], "CMD_MOVESCREENNUM1");
      } else {
        missing.push_back(all[i]);
      }
    }
  }
  CKeyCodeMap map;
  std::vector<CChordKey> stored;
  std::vector<CChordKey> missing;
};

// Built once on the first call and shared by both lookup benchmarks, so building the map falls
// outside their timed loops.
const ThousandChordMap& Map() {
  static const ThousandChordMap instance;
  return instance;
}

void BM_LookupHit(benchmark::State& state) {
  const ThousandChordMap& m = Map();
  std::size_t i = 0;
  for (auto _ : state) {
    const char* text = nullptr;
    benchmark::DoNotOptimize(m.map.Lookup(m.stored[i], text));
    benchmark::DoNotOptimize(text);
    // Steps through every stored chord in turn and wraps back to the first.
    if (++i == m.stored.size()) i = 0;
  }
  state.counters["chords"] = static_cast<double>(m.map.GetCount());
}
BENCHMARK(BM_LookupHit);

void BM_LookupMiss(benchmark::State& state) {
  const ThousandChordMap& m = Map();
  std::vector<CChordKey> misses = m.missing;
  // A copy, so Escape can be added without touching the shared map. It keeps at least one miss
  // even when `missing` is empty.
  misses.emplace_back(27, false, true, false, false);  // Escape has no name
  std::size_t i = 0;
  for (auto _ : state) {
    const char* text = nullptr;
    benchmark::DoNotOptimize(m.map.Lookup(misses[i], text));
    benchmark::DoNotOptimize(text);
    if (++i == misses.size()) i = 0;
  }
}
BENCHMARK(BM_LookupMiss);

// A 10,000-line keymap.dat: every named chord in turn, commands of varying length.
std::string TenThousandLineFile() {
  const std::vector<CChordKey> all = AllNamedChords();
  std::string content = "# generated\r\n";
  for (int line = 0; line < 10000; ++line) {
    // The index wraps, so once the 10,000 lines outrun the named chords they repeat, and the
    // loaded map can hold fewer chords than lines.
    const CChordKey& chord = all[static_cast<std::size_t>(line) % all.size()];
    content += chord.ToText();
    content += line % 3 == 0 ? ",C:\\Program Files\\Tool\\tool.exe,--open \"C:\\data\\file " +
                                   std::to_string(line) + ".txt\""
                             : ",CMD_MOVESCREENNUM" + std::to_string(line % 9);
    content += "\r\n";
  }
  return content;
}

struct ScratchDir {
  ScratchDir() {
    // mkdtemp overwrites the XXXXXX in place, so the pattern must be a writable array and not a
    // string literal.
    char pattern[] = "/tmp/bench_hooklib_core_XXXXXX";
    path = ::mkdtemp(pattern);
  }
  ~ScratchDir() {
    // Removes the only file the benchmarks write, then the directory, which rmdir takes away only
    // when it is empty.
    std::remove((path + "/keymap.dat").c_str());
    ::rmdir(path.c_str());
  }
  std::string path;
};

void BM_LoadFile10000Lines(benchmark::State& state) {
  ScratchDir dir;
  const std::string file = dir.path + "/keymap.dat";
  const std::string content = TenThousandLineFile();
  // The file is written before the loop, so only LoadFile is timed, into the same map object each
  // time.
  std::FILE* out = std::fopen(file.c_str(), "wb");
  std::fwrite(content.data(), 1, content.size(), out);
  std::fclose(out);
  CKeyCodeMap map;
  for (auto _ : state) benchmark::DoNotOptimize(map.LoadFile(file));
  state.counters["chords"] = static_cast<double>(map.GetCount());
  state.counters["bytes"] = static_cast<double>(content.size());
}
BENCHMARK(BM_LoadFile10000Lines)->Unit(benchmark::kMillisecond);

void BM_SaveFile(benchmark::State& state) {
  ScratchDir dir;
  const std::string file = dir.path + "/keymap.dat";
  std::FILE* out = std::fopen(file.c_str(), "wb");
  const std::string content = TenThousandLineFile();
  std::fwrite(content.data(), 1, content.size(), out);
  std::fclose(out);
  CKeyCodeMap map;
  // Loaded once, so each iteration writes the same chords over the same file.
  map.LoadFile(file);
  for (auto _ : state) benchmark::DoNotOptimize(map.SaveFile(file));
  state.counters["chords"] = static_cast<double>(map.GetCount());
}
BENCHMARK(BM_SaveFile)->Unit(benchmark::kMillisecond);

}  // namespace
