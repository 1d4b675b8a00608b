#include "monitors/refusal_watch.h"

namespace vantry {

bool RefusalWatch::Watch(bool succeeded) {
  if (!succeeded && next().LastError() == kAccessDeniedError) refused_ = true;
  return succeeded;
}

}  // namespace vantry
