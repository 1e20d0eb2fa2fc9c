// The headless clock: time moves only when SleepFor is called, so nothing ever waits.
#pragma once

#include "engine/backend/clock.h"

namespace engine {

class NullClock : public Clock {
 public:
  double Now() const override { return now_; }
  void SleepFor(double seconds) override {
    if (seconds > 0) now_ += seconds;
  }

 private:
  double now_ = 0;
};

}  // namespace engine
