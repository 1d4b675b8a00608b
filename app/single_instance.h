// A second start while a copy holds the single-instance mutex. A copy that
// answers is the one the user has: the new start ends without a word, as it
// always did. A copy that holds the mutex and does not answer (hung, or stuck
// on its way out) would otherwise leave the user with no Vantry and no word
// at all: the new start waits a moment for a copy that is ending, and else
// says that a copy runs without answering and what to do.
#pragma once

namespace vantry {

// The copy that holds the mutex, as the second start sees it.
class IRunningCopy {
 public:
  virtual ~IRunningCopy() = default;
  // Its main window takes a message within a few seconds.
  virtual bool Answers() = 0;
  // The mutex became free within `milliseconds` (the copy was ending); it is
  // then this start's own.
  virtual bool WaitForMutex(unsigned long milliseconds) = 0;
};

enum class SecondStart {
  kEndQuietly,        // the running copy answers
  kRun,               // the mutex came free: this start becomes the running copy
  kTellNotAnswering,  // a copy holds the mutex and does not answer
};

// How long a copy on its way out may take to let go of the mutex.
constexpr unsigned long kEndingCopyWaitMs = 3000;

SecondStart DecideSecondStart(IRunningCopy& running);

}  // namespace vantry
