// A second start while another copy holds the single-instance mutex.
#include "app/single_instance.h"

#include <gtest/gtest.h>

#include <vector>

namespace vantry {
namespace {

// Answers() returns a fixed reply. WaitForMutex records each timeout it is given and returns
// whether the mutex came free.
class ScriptedRunningCopy : public IRunningCopy {
 public:
  bool answers = true;
  bool freed = false;
  std::vector<unsigned long> waits;
  bool Answers() override { return answers; }
  bool WaitForMutex(unsigned long milliseconds) override {
    waits.push_back(milliseconds);
    return freed;
  }
};

TEST(SecondStart, EndsQuietlyBesideACopyThatAnswers_RunsWhenTheMutexComesFree_ElseTellsTheUser) {
  const struct {
    const char* name;
    bool answers, freed;
    SecondStart decision;
    std::size_t waits;
  } cases[] = {
      {"a running copy that answers", true, false, SecondStart::kEndQuietly, 0},
      {"a copy on its way out", false, true, SecondStart::kRun, 1},
      {"a copy that holds the mutex and does not answer", false, false, SecondStart::kTellNotAnswering, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedRunningCopy running;
    running.answers = c.answers;
    running.freed = c.freed;
    // A copy that answers ends the start with no wait. A silent copy costs one wait of
    // kEndingCopyWaitMs: freed leads to kRun, otherwise to kTellNotAnswering.
    EXPECT_EQ(DecideSecondStart(running), c.decision);
    ASSERT_EQ(running.waits.size(), c.waits);
    if (c.waits > 0) {
      EXPECT_EQ(running.waits[0], kEndingCopyWaitMs);
    }
  }
}

}  // namespace
}  // namespace vantry
