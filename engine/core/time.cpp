/*
 * Keeps one shared, unlocked set of frame counters that BeginFrame advances and the getters read.
 */
#include "engine/core/time.h"

namespace engine {
namespace {
struct Clock {
  double time = 0, realtime = 0;
  float delta = 0, unscaledDelta = 0, scale = 1;
  bool inFixed = false;
  std::int64_t frames = 0;
};
Clock& C() {
  static Clock clock;
  return clock;
}
constexpr float kFixedDeltaTime = 0.02f;
}  // namespace

float Time::DeltaTime() { return C().inFixed ? kFixedDeltaTime : C().delta; }
float Time::UnscaledDeltaTime() { return C().unscaledDelta; }
double Time::GameTime() { return C().time; }
double Time::Realtime() { return C().realtime; }
float Time::FixedDeltaTime() { return kFixedDeltaTime; }
float Time::TimeScale() { return C().scale; }
// A negative scale becomes 0, so scaling can stop game time but not reverse it.
void Time::SetTimeScale(float scale) { C().scale = scale < 0 ? 0 : scale; }
std::int64_t Time::FrameCount() { return C().frames; }

void Time::Reset() { C() = Clock{}; }

void Time::BeginFrame(double dt) {
  Clock& c = C();
  c.unscaledDelta = float(dt);
  // With dt 0.016 and scale 0.5, delta is 0.008 while unscaledDelta stays 0.016; the totals add up
  // in double to keep small steps.
  c.delta = float(dt * c.scale);
  c.time += dt * c.scale;
  c.realtime += dt;
  ++c.frames;
}

void Time::SetInFixedStep(bool inFixed) { C().inFixed = inFixed; }

}  // namespace engine
