// Converting between Shift_JIS and UTF-16 as the wide forwarders do: a
// configuration's name (what every list row and caption costs), a whole
// keymap.dat-sized text, and the same with one bad byte, which sends the
// conversion character by character.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/wide_text.h"

namespace {

// 会議室 repeated to 45 characters, the longest name a configuration holds.
std::string Name() {
  std::string name;
  while (name.size() < 90) name += "\x89\xEF\x8B\x63\x8E\xBA";
  return name.substr(0, 90);
}

// About 32 KB of keymap.dat lines with Japanese aliases.
std::string LongText() {
  std::string text;
  while (text.size() < 32768) text += "Right,1,0,0,1,\x8E\x9F\x82\xCC\x83\x82\x83j\x83^\x82\xD6\x88\xDA\x93\xAE\r\n";
  return text;
}

void BM_Utf16FromCp932_Name(benchmark::State& state) {
  const std::string name = Name();
  for (auto _ : state) benchmark::DoNotOptimize(vantry::text::Utf16FromCp932(name));
}
BENCHMARK(BM_Utf16FromCp932_Name);

void BM_Utf16FromCp932_32KB(benchmark::State& state) {
  const std::string text = LongText();
  for (auto _ : state) benchmark::DoNotOptimize(vantry::text::Utf16FromCp932(text));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_Utf16FromCp932_32KB);

void BM_Utf16FromCp932_32KB_OneBadByte(benchmark::State& state) {
  std::string text = LongText();
  text[text.size() / 2] = '\x80';
  for (auto _ : state) benchmark::DoNotOptimize(vantry::text::Utf16FromCp932(text));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_Utf16FromCp932_32KB_OneBadByte);

void BM_Cp932FromUtf16_Name(benchmark::State& state) {
  const std::u16string name = vantry::text::Utf16FromCp932(Name());
  for (auto _ : state) benchmark::DoNotOptimize(vantry::text::Cp932FromUtf16(name));
}
BENCHMARK(BM_Cp932FromUtf16_Name);

void BM_Cp932FromUtf16_NameWithEmoji(benchmark::State& state) {
  const std::u16string name = vantry::text::Utf16FromCp932(Name()) + u"\U0001F642";
  for (auto _ : state) benchmark::DoNotOptimize(vantry::text::Cp932FromUtf16(name));
}
BENCHMARK(BM_Cp932FromUtf16_NameWithEmoji);

}  // namespace
