#include "engine/ui/frame_stats.h"

#include <algorithm>

#include <fmt/format.h>

namespace engine {

std::string FrameStats::Count(double now, double workSeconds, bool shown, double screenShare) {
  if (start_ < 0) start_ = now - workSeconds;
  ++frames_;
  longest_ = std::max(longest_, workSeconds);
  if (shown) {
    ++shown_;
    share_ += std::clamp(screenShare, 0.0, 1.0);
  }
  const double seconds = now - start_;
  if (seconds < kReportSeconds) return {};
  std::string report = fmt::format(
      "frames: {:.1f} s ran {} frames, showed {} ({:.1f} a second) redrawing {:.1f} % of the screen each; "
      "longest frame {:.1f} ms",
      seconds, frames_, shown_, shown_ / seconds, shown_ ? 100 * share_ / shown_ : 0.0, 1000 * longest_);
  *this = FrameStats{};
  start_ = now;
  return report;
}

}  // namespace engine
