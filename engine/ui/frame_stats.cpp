/*
 * Sums up frames and hands back one line of text when the stretch is over. Count expects one call
 * per frame, with all times from the same clock.
 */
#include "engine/ui/frame_stats.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include <fmt/format.h>

#include "engine/core/log.h"

namespace engine {

double FrameStats::ReportSecondsFromEnvironment() {
  const char* text = std::getenv("PLAYROOM_FRAME_REPORT");
  if (!text) return kReportSeconds;
  char* end = nullptr;
  const double seconds = std::strtod(text, &end);
  // Trailing text such as "10s" is refused, and the negated range test also catches NaN, which
  // fails every comparison.
  if (end == text || *end != '\0' || !(seconds >= 0.1 && seconds <= 3600)) {
    Log::Error("frames: PLAYROOM_FRAME_REPORT=\"{}\" is not a number of seconds from 0.1 to 3600; reporting every {} s",
               std::string_view(text), kReportSeconds);
    return kReportSeconds;
  }
  return seconds;
}

std::string FrameStats::Count(double now, double workSeconds, bool shown, double screenShare) {
  if (start_ < 0) start_ = now - workSeconds;
  ++frames_;
  longest_ = std::max(longest_, workSeconds);
  if (shown) {
    ++shown_;
    share_ += std::clamp(screenShare, 0.0, 1.0);
  }
  const double seconds = now - start_;
  if (seconds < every_) return {};
  std::string report = fmt::format(
      "frames: {:.1f} s ran {} frames, showed {} ({:.1f} a second) redrawing {:.1f} % of the screen each; "
      "longest frame {:.1f} ms",
      seconds, frames_, shown_, shown_ / seconds, shown_ ? 100 * share_ / shown_ : 0.0, 1000 * longest_);
  *this = FrameStats{every_};
  // The reset put `start_` back to -1, so it is set afterwards; the next stretch begins where this
  // one ended.
  start_ = now;
  return report;
}

}  // namespace engine
