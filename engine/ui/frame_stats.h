// FrameStats: what a shown window's frames cost, summed over a stretch of real time and written to the
// log at its end: frames run, frames shown and how much of the screen they redrew, and the longest
// frame. Read to check that a still or slowly moving screen draws little and fast motion keeps 60 a second.
#pragma once

#include <string>

namespace engine {

class FrameStats {
 public:
  /// Seconds of real time each report covers, unless told otherwise.
  static constexpr double kReportSeconds = 10;

  explicit FrameStats(double reportSeconds = kReportSeconds) : every_(reportSeconds) {}
  /// The stretch named by the PLAYROOM_FRAME_REPORT variable (seconds, for measuring short moments such
  /// as a drag); unset: kReportSeconds; anything else but a number from 0.1 to 3600: a log line and that.
  static double ReportSecondsFromEnvironment();

  /// Counts one frame that took `workSeconds` of real time (its update and drawing, not the wait before
  /// it) and ended `now` seconds into the run; `shown`: it was presented, redrawing `screenShare` (0 to 1)
  /// of the output. Returns the report once its stretch is over, otherwise an empty text.
  std::string Count(double now, double workSeconds, bool shown, double screenShare);

 private:
  double every_;
  double start_ = -1;
  int frames_ = 0, shown_ = 0;
  double share_ = 0, longest_ = 0;
};

}  // namespace engine
