// The chords' times, read by kind. The round's kinds take very different
// times under Wine: a move of one window about 3 ms, of both windows 5-7, a
// show command 7-25, a launch 70-100. The median of all of them mixed falls
// in the thin stretch between the moves and the rest, where a small shift of
// either moves it far: it wandered by 10-20 % from one thousand chords to
// the next with nothing changed. Each kind's median holds still, and their
// sum, a typical round, is the figure to compare from a run's start to its
// end; better still against the same round made without Vantry meanwhile.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace soak {

// The value at `q` (0 the smallest, 1 the largest) of `samples`; -1 for none.
double Quantile(std::vector<double> samples, double q);

struct ChordTimes {
  std::vector<double> ms;   // each chord, pressed until checked, in order
  std::vector<int> kinds;   // each chord's kind, an index into the names
  std::vector<std::string> kindNames;
  int roundKinds = 0;       // kinds [0, roundKinds) are the round's; the rest (a launch) stand apart

  void Add(int kind, double milliseconds);
  // The median of each kind among the chords [from, to); -1 for a kind not pressed there.
  std::vector<double> KindMedians(std::size_t from, std::size_t to) const;
  // The sum of the round's kinds' medians among the chords [from, to); -1
  // when one of them was not pressed there.
  double RoundMs(std::size_t from, std::size_t to) const;
};

// A table of each kind's median over the stretches between `ends` (chord
// counts, the first stretch from 0), the round's sum below it, and the last
// stretch against the first. With `direct` (the same rounds made without
// Vantry, the stretches between `directEnds`) also that round's sum and the
// one against the other: the machine's own ups and downs, which move every
// kind alike from one stretch to the next, cancel out of that ratio.
void PrintKindMedians(const ChordTimes& times, const std::vector<std::size_t>& ends,
                      const ChordTimes* direct = nullptr, const std::vector<std::size_t>& directEnds = {});

}  // namespace soak
