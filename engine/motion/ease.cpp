/*
 * Maps linear progress to eased progress. Most families have one "in" shape, which In, Out and
 * InOut mirror or halve to make the three variants; elastic in-out and the bounces have formulas
 * of their own. ApplyEase clamps the input and picks the shape, and ParseEase turns a name into
 * the enumerator at the same position.
 */
#include "engine/motion/ease.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/math.h"

namespace engine {
namespace {

// Four parabolas of equal steepness that meet at 1. The dips between them get shallower: 0.75 at t
// = 1.5 / 2.75, then 0.9375, then 0.984375.
float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// In, out and in-out from one "in" shape f: out(t) = 1 - f(1 - t).
template <class F>
float In(F f, float t) {
  return f(t);
}
template <class F>
float Out(F f, float t) {
  return 1 - f(1 - t);
}
template <class F>
float InOut(F f, float t) {
  // The first half runs the shape at double speed and half height, the second half is its mirror
  // image. Quad at 0.75 gives 1 - 0.25 / 2 = 0.875.
  return t < 0.5f ? f(2 * t) / 2 : 1 - f(2 - 2 * t) / 2;
}

float Sine(float t) { return 1 - std::cos(t * kPi / 2); }
float Quad(float t) { return t * t; }
float Cubic(float t) { return t * t * t; }
float Quart(float t) { return t * t * t * t; }
float Quint(float t) { return t * t * t * t * t; }
// The power alone would give 2^-10, about 0.001, at t = 0, so the start is pinned to 0.
float Expo(float t) { return t <= 0 ? 0 : std::pow(2.0f, 10 * t - 10); }
// The floor of 0 keeps the square root from turning into NaN.
float Circ(float t) { return 1 - std::sqrt(std::max(0.0f, 1 - t * t)); }
// Negative until t passes 1.70158 / 2.70158, about 0.63, which is the pull backwards before the
// move.
float Back(float t) { return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot); }
// The in-out back curve uses the overshoot scaled by 1.525, as Penner's does.
float BackInOutShape(float t) {
  constexpr float s = kBackOvershoot * 1.525f;
  return t * t * ((s + 1) * t - s);
}
float Elastic(float t) {
  // The ends are returned directly, because the formula leaves a small remainder at 0 and would
  // rely on rounding at 1.
  if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
  return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * (2 * kPi / 3));
}
float ElasticInOut(float t) {
  if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
  constexpr float c = 2 * kPi / 4.5f;
  // Both halves reach 0.5 at t = 0.5, where the sine is -1 and the power is 1, so there is no
  // jump.
  return t < 0.5f ? -(std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c)) / 2
                  : std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c) / 2 + 1;
}
float Bounce(float t) { return 1 - OutBounce(1 - t); }

}  // namespace

float ApplyEase(Ease ease, float t) {
  // The shapes are meant for 0 to 1; a tween that runs past its end, say 1.2, gets the value at 1.
  t = std::clamp(t, 0.0f, 1.0f);
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return In(Sine, t);
    case Ease::OutSine:
      return Out(Sine, t);
    case Ease::InOutSine:
      return InOut(Sine, t);
    case Ease::InQuad:
      return In(Quad, t);
    case Ease::OutQuad:
      return Out(Quad, t);
    case Ease::InOutQuad:
      return InOut(Quad, t);
    case Ease::InCubic:
      return In(Cubic, t);
    case Ease::OutCubic:
      return Out(Cubic, t);
    case Ease::InOutCubic:
      return InOut(Cubic, t);
    case Ease::InQuart:
      return In(Quart, t);
    case Ease::OutQuart:
      return Out(Quart, t);
    case Ease::InOutQuart:
      return InOut(Quart, t);
    case Ease::InQuint:
      return In(Quint, t);
    case Ease::OutQuint:
      return Out(Quint, t);
    case Ease::InOutQuint:
      return InOut(Quint, t);
    case Ease::InExpo:
      return In(Expo, t);
    case Ease::OutExpo:
      return t >= 1 ? 1 : Out(Expo, t);
    case Ease::InOutExpo:
      return t <= 0 || t >= 1 ? t : InOut(Expo, t);
    case Ease::InCirc:
      return In(Circ, t);
    case Ease::OutCirc:
      return Out(Circ, t);
    case Ease::InOutCirc:
      return InOut(Circ, t);
    case Ease::InBack:
      return In(Back, t);
    case Ease::OutBack:
      return Out(Back, t);
    case Ease::InOutBack:
      return InOut(BackInOutShape, t);
    case Ease::InElastic:
      return In(Elastic, t);
    case Ease::OutElastic:
      return Out(Elastic, t);
    case Ease::InOutElastic:
      return ElasticInOut(t);
    case Ease::InBounce:
      return Bounce(t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      // Each half is a whole bounce at half height: at 0.75, OutBounce(0.5) = 0.765625 gives about
      // 0.883.
      return t < 0.5f ? Bounce(2 * t) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
  }
  // Reached only by a value outside the enumerators, which then eases linearly.
  return t;
}

bool ParseEase(std::string_view name, Ease& out) {
  // The index found is cast straight to Ease, so this list must keep the enum's order and length;
  // "InSine" at index 1 becomes Ease::InSine.
  static constexpr std::array<std::string_view, 31> kNames = {
      "Linear",    "InSine",     "OutSine",    "InOutSine",    "InQuad",     "OutQuad",   "InOutQuad",  "InCubic",
      "OutCubic",  "InOutCubic", "InQuart",    "OutQuart",     "InOutQuart", "InQuint",   "OutQuint",   "InOutQuint",
      "InExpo",    "OutExpo",    "InOutExpo",  "InCirc",       "OutCirc",    "InOutCirc", "InBack",     "OutBack",
      "InOutBack", "InElastic",  "OutElastic", "InOutElastic", "InBounce",   "OutBounce", "InOutBounce"};
  for (std::size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == name) {
      out = static_cast<Ease>(i);
      return true;
    }
  // An unknown name leaves out untouched.
  return false;
}

}  // namespace engine
