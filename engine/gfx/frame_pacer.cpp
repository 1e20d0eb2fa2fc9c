#include "engine/gfx/frame_pacer.h"

#include <algorithm>

namespace engine {

bool FramePacer::ShouldDraw(bool input) {
  ++framesSinceShown_;
  input_ = input;
  lastSkipped_ = skipping_;
  skipping_ = !input && last_ == FrameMotion::Slow && framesSinceShown_ < 2;
  if (skipping_) stillFrames_ = 0;  // the picture was not looked at: it may have changed
  return !skipping_;
}

float FramePacer::SlowPixels() const {
  // A still frame before this one showed what was shown last: what moved, moved in one frame.
  return kSlowPixelsPerFrame * (lastSkipped_ ? 2.0f : 1.0f);
}

void FramePacer::Drawn(FrameMotion motion) {
  if (motion == FrameMotion::Still) {
    ++stillFrames_;
    last_ = FrameMotion::Still;
    return;
  }
  stillFrames_ = 0;
  last_ = motion;
  framesSinceShown_ = 0;
}

double FramePacer::WaitBeforeNextFrame(double secondsUntilDue) const {
  if (stillFrames_ < kStillFramesBeforeWaiting) return 0;
  return std::clamp(secondsUntilDue, 0.0, kLongestWait);
}

}  // namespace engine
