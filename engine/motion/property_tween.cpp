#include "engine/motion/property_tween.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
TweenDef<float> PunchAsDef(const PunchDef& def) {
  TweenDef<float> d;
  d.duration = def.duration;
  d.delay = def.delay;
  d.ease = def.ease;
  d.realtime = def.realtime;
  d.id = def.id;
  d.onUpdate = def.onUpdate;
  d.onComplete = def.onComplete;
  d.onKill = def.onKill;
  return d;
}
}  // namespace

PunchTween::PunchTween(Getter get, Setter set, const PunchDef& def)
    : PropertyTween<float>(std::move(get), std::move(set), PunchAsDef(def)),
      punch_(def.punch),
      vibrato_(std::max(1, def.vibrato)),
      elasticity_(std::clamp(def.elasticity, 0.0f, 1.0f)) {}

// `vibrato` half-waves under a linearly shrinking envelope; the swings against the punch are scaled by
// `elasticity`. Ends exactly on the start value, whatever the frame times.
float PunchTween::Offset(float t, float punch, int vibrato, float elasticity) {
  if (t <= 0 || t >= 1) return 0;
  float s = std::sin(t * float(vibrato) * kPi);
  if (s < 0) s *= elasticity;
  return punch * (1 - t) * s;
}

float PunchTween::Value(float eased) const { return start_ + Offset(eased, punch_, vibrato_, elasticity_); }

}  // namespace engine
