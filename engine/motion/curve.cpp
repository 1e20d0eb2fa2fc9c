/*
 * Stores keys in time order and evaluates the cubic between the two keys around a given time. A
 * parallel list of flags marks the keys whose tangents the curve computes itself; AddKey refreshes
 * only those when a neighbour appears. FillTangents works on a plain key list instead, for keys
 * that are not in a curve yet.
 */
#include "engine/motion/curve.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr float kSameTime = 1e-6f;
}

Curve::Curve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
  // The stable sort keeps keys of equal time in the order given.
  std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
  // Keys passed in keep their own tangents, even when AddKey later puts a smoothed key beside
  // them.
  autoTangents_.assign(keys_.size(), false);
}

Curve Curve::Linear(float t0, float v0, float t1, float v1) {
  float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0;
  return Curve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

int Curve::Insert(const Keyframe& key) {
  // The search allows for kSameTime, so it stops at a key a hair before the new time and the next
  // check can reject it as a duplicate.
  auto at = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                             [](const Keyframe& k, float t) { return k.time < t - kSameTime; });
  if (at != keys_.end() && std::fabs(at->time - key.time) <= kSameTime) return -1;
  int index = int(at - keys_.begin());
  keys_.insert(at, key);
  // Both lists must grow at the same index, or the flags would describe the wrong keys.
  autoTangents_.insert(autoTangents_.begin() + index, false);
  return index;
}

int Curve::AddKey(const Keyframe& key) { return Insert(key); }

int Curve::AddKey(float time, float value) {
  int index = Insert({time, value, 0, 0});
  if (index < 0) return -1;
  autoTangents_[index] = true;
  // Only the new key and its direct neighbours can change slope, since SmoothTangents looks one
  // key to each side.
  for (int i = std::max(0, index - 1); i <= std::min(int(keys_.size()) - 1, index + 1); ++i)
    if (autoTangents_[i]) SmoothTangents(i);
  return index;
}

// Catmull-Rom style: an inner key takes the slope between its two neighbours, so the curve passes smoothly
// through every key; the end keys are flat, so the curve meets the held value outside them without a kink.
void Curve::SmoothTangents(int i) {
  const int n = int(keys_.size());
  float slope = 0;
  if (i > 0 && i < n - 1) {
    const Keyframe &a = keys_[i - 1], &b = keys_[i + 1];
    // For keys (0, 0), (1, 5) and (2, 4) the middle slope is (4 - 0) / (2 - 0) = 2.
    slope = (b.value - a.value) / (b.time - a.time);
  }
  keys_[i].inTangent = keys_[i].outTangent = slope;
}

float Curve::Evaluate(float time) const {
  if (keys_.empty()) return 0;
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // The two checks above leave a time strictly inside the curve, so there is a key on both sides
  // of it.
  auto next = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& b = *next;
  const Keyframe& a = *(next - 1);
  // An infinite slope cannot go through the cubic below, so a step holds the left value; at the
  // next key's own time that key is already the left one.
  if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
  float dt = b.time - a.time;
  if (dt <= 0) return b.value;
  float s = (time - a.time) / dt;
  float s2 = s * s, s3 = s2 * s;
  // Hermite weights; slopes are per second, so they are scaled by dt. From (0, 0) to (2, 10) with
  // flat tangents, time 0.5 gives s = 0.25, h01 = 0.15625 and a value of 1.5625.
  float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
  return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

void Curve::FillTangents(std::vector<Keyframe>& keys, const std::vector<bool>& given, Interpolation mode) {
  const int n = int(keys.size());
  for (int i = 0; i < n; ++i) {
    // A flag list shorter than the keys counts as not given for the rest.
    if (i < int(given.size()) && given[i]) continue;
    if (mode == Interpolation::Step) {
      keys[i].inTangent = 0;
      keys[i].outTangent = kStepped;
      continue;
    }
    float in = 0, out = 0;
    if (mode == Interpolation::Linear) {
      // The slope divides by the time between neighbours, so their times must differ. The outer
      // side of an end key stays flat.
      if (i > 0) in = (keys[i].value - keys[i - 1].value) / (keys[i].time - keys[i - 1].time);
      if (i < n - 1) out = (keys[i + 1].value - keys[i].value) / (keys[i + 1].time - keys[i].time);
    } else if (i > 0 && i < n - 1) {
      in = out = (keys[i + 1].value - keys[i - 1].value) / (keys[i + 1].time - keys[i - 1].time);
    }
    keys[i].inTangent = in;
    keys[i].outTangent = out;
  }
}

bool Curve::ParseInterpolation(std::string_view name, Interpolation& out) {
  if (name == "smooth")
    out = Interpolation::Smooth;
  else if (name == "linear")
    out = Interpolation::Linear;
  else if (name == "step" || name == "stepped")
    out = Interpolation::Step;
  else
    return false;
  return true;
}

}  // namespace engine
