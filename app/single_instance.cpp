/*
 * An answering copy decides at once; only a silent one gets kEndingCopyWaitMs to free the mutex.
 */
#include "app/single_instance.h"

namespace vantry {

SecondStart DecideSecondStart(IRunningCopy& running) {
  if (running.Answers()) return SecondStart::kEndQuietly;
  if (running.WaitForMutex(kEndingCopyWaitMs)) return SecondStart::kRun;
  return SecondStart::kTellNotAnswering;
}

}  // namespace vantry
