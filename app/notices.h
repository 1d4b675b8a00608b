// Where the program's parts tell the user what went wrong (the tray icon's
// balloons, app/tray.h).
#pragma once

#include <utility>
#include <vector>

#include "app/tray_notices.h"

namespace vantry {

class INotices {
 public:
  virtual ~INotices() = default;
  // Shown after the notices told before it.
  virtual void Tell(Notice notice) = 0;
  // Shown at once: the user just caused it.
  virtual void TellNow(Notice notice) = 0;
};

// The notices of a part made before the one that shows them: passed on once
// that one is set, and kept until then, in their order.
class NoticesRelay final : public INotices {
 public:
  void SetTarget(INotices& target) {
    target_ = &target;
    std::vector<Notice> kept;
    kept.swap(kept_);
    for (Notice& notice : kept) target_->Tell(std::move(notice));
  }
  void Tell(Notice notice) override {
    if (target_ != nullptr) {
      target_->Tell(std::move(notice));
    } else {
      kept_.push_back(std::move(notice));
    }
  }
  void TellNow(Notice notice) override {
    if (target_ != nullptr) {
      target_->TellNow(std::move(notice));
    } else {
      kept_.push_back(std::move(notice));
    }
  }

 private:
  INotices* target_ = nullptr;
  std::vector<Notice> kept_;
};

}  // namespace vantry
