// FrameStats: what a shown window's frames cost, summed over a stretch of real time and written to the
// log at its end: frames run, frames shown and how much of the screen they redrew, and the longest
// frame. Read to check that a still or slowly moving screen draws little and fast motion keeps 60 a second.
#pragma once

#include <string>

namespace engine {

class FrameStats {
 public:
  /// Seconds of real time each report covers.
  static constexpr double kReportSeconds = 10;

  /// Counts one frame that took `workSeconds` of real time (its update and drawing, not the wait before
  /// it) and ended `now` seconds into the run; `shown`: it was presented, redrawing `screenShare` (0 to 1)
  /// of the output. Returns the report once its stretch is over, otherwise an empty text.
  std::string Count(double now, double workSeconds, bool shown, double screenShare);

 private:
  double start_ = -1;
  int frames_ = 0, shown_ = 0;
  double share_ = 0, longest_ = 0;
};

}  // namespace engine
