// The clock contract: real time for frame pacing. The headless clock never sleeps and advances only
// when told, so tests and headless runs take no wall-clock time.
#pragma once

namespace engine {

class Clock {
 public:
  virtual ~Clock() = default;
  /// Seconds since some fixed moment.
  virtual double Now() const = 0;
  /// Waits `seconds` (the headless clock just moves its time forward).
  virtual void SleepFor(double seconds) = 0;
  /// Waits up to `seconds`, less when the user does something (an input or window event arrives first).
  virtual void WaitForInput(double seconds) { SleepFor(seconds); }
};

}  // namespace engine
