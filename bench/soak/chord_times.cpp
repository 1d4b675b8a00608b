/*
 * Keeps chord timings as two parallel lists, milliseconds and kind index, and reports medians per
 * stretch between checkpoints. Add appends to both lists, KindMedians groups a slice of them by
 * kind, and RoundMs sums the first roundKinds of those medians. PrintKindMedians prints a table of
 * each kind's median per stretch and a row of round sums. Given a second ChordTimes with as many
 * checkpoints, it also prints the rounds made without Vantry and the ratio of each round to that.
 */
#include "bench/soak/chord_times.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

namespace soak {

double Quantile(std::vector<double> samples, double q) {
  if (samples.empty()) return -1;
  std::sort(samples.begin(), samples.end());
  // Nearest rank, with the index rounded from q times (n - 1): with 4 samples and q 0.5, 1.5 + 0.5
  // truncates to 2, the third smallest. The samples are taken by value, so sorting leaves the
  // caller's list alone, and -1 marks an empty one.
  return samples[static_cast<std::size_t>(q * static_cast<double>(samples.size() - 1) + 0.5)];
}

void ChordTimes::Add(int kind, double milliseconds) {
  ms.push_back(milliseconds);
  kinds.push_back(kind);
}

std::vector<double> ChordTimes::KindMedians(std::size_t from, std::size_t to) const {
  std::vector<std::vector<double>> byKind(kindNames.size());
  // Only `to` is clamped; a `from` at or past it just leaves every kind empty, so each median
  // comes out -1.
  to = std::min(to, ms.size());
  for (std::size_t i = from; i < to; ++i) {
    // A kind index outside kindNames is dropped rather than counted.
    if (kinds[i] >= 0 && static_cast<std::size_t>(kinds[i]) < byKind.size())
      byKind[static_cast<std::size_t>(kinds[i])].push_back(ms[i]);
  }
  std::vector<double> medians;
  for (const std::vector<double>& samples : byKind) medians.push_back(Quantile(samples, 0.5));
  return medians;
}

double ChordTimes::RoundMs(std::size_t from, std::size_t to) const {
  const std::vector<double> medians = KindMedians(from, to);
  double sum = 0;
  for (int kind = 0; kind < roundKinds && static_cast<std::size_t>(kind) < medians.size(); ++kind) {
    // A kind with no sample in the stretch makes the whole round -1 rather than a partial sum.
    if (medians[static_cast<std::size_t>(kind)] < 0) return -1;
    sum += medians[static_cast<std::size_t>(kind)];
  }
  return sum;
}

namespace {

void PrintChange(double first, double last) {
  // Percent change from first to last, for example 2.0 to 2.5 gives +25.0 %; a dash when either
  // one is -1 or zero.
  if (first > 0 && last > 0)
    std::printf(" %+7.1f %%", 100.0 * (last / first - 1.0));
  else
    std::printf(" %9s", "-");
}

// The round's sum in each stretch between `ends`; -1 for a stretch without one.
std::vector<double> RoundsBetween(const ChordTimes& times, const std::vector<std::size_t>& ends) {
  std::vector<double> rounds;
  std::size_t from = 0;
  for (std::size_t to : ends) {
    rounds.push_back(to > from ? times.RoundMs(from, to) : -1);
    // An end below the current start gives -1 and does not move the start back, so one slot per
    // end is always kept.
    from = std::max(from, to);
  }
  return rounds;
}

void PrintRow(const char* name, const std::vector<double>& values, const char* format) {
  std::printf("%-22s", name);
  for (double value : values) std::printf(format, value);
  PrintChange(values.front(), values.back());
  std::printf("\n");
}

}  // namespace

void PrintKindMedians(const ChordTimes& times, const std::vector<std::size_t>& ends, const ChordTimes* direct,
                      const std::vector<std::size_t>& directEnds) {
  std::vector<std::vector<double>> medians;  // [stretch][kind]
  std::size_t from = 0;
  for (std::size_t to : ends) {
    // Empty stretches are skipped here, unlike in RoundsBetween, which keeps a -1 slot for each
    // end so its indexes line up with directEnds.
    if (to <= from) continue;
    medians.push_back(times.KindMedians(from, to));
    from = to;
  }
  if (medians.empty()) return;
  std::printf("\nthe median of each kind of chord in each stretch between two checkpoints, ms:\n%-22s", "kind");
  for (std::size_t s = 1; s <= medians.size(); ++s) std::printf(" %6zu", s);
  std::printf(" %9s\n", "last/1st");
  for (std::size_t kind = 0; kind < times.kindNames.size(); ++kind) {
    std::vector<double> row;
    for (const std::vector<double>& stretch : medians) row.push_back(stretch[kind]);
    PrintRow(times.kindNames[kind].c_str(), row, " %6.2f");
  }
  const std::vector<double> withVantry = RoundsBetween(times, ends);
  std::vector<double> rounds;
  // Stretches without a round (-1) are left out of the printed row.
  std::copy_if(withVantry.begin(), withVantry.end(), std::back_inserter(rounds), [](double ms) { return ms > 0; });
  if (rounds.empty()) return;
  PrintRow("a round (the sum)", rounds, " %6.1f");
  if (direct == nullptr || directEnds.size() != ends.size()) return;
  const std::vector<double> without = RoundsBetween(*direct, directEnds);
  std::vector<double> directRounds, ratios;
  for (std::size_t i = 0; i < without.size(); ++i) {
    // A ratio only where both runs have a round, for example 30 ms against 20 ms gives 1.50.
    if (without[i] <= 0 || withVantry[i] <= 0) continue;
    directRounds.push_back(without[i]);
    ratios.push_back(withVantry[i] / without[i]);
  }
  if (ratios.empty()) return;
  PrintRow("made without Vantry", directRounds, " %6.1f");
  PrintRow("the one against that", ratios, " %6.2f");
}

}  // namespace soak
