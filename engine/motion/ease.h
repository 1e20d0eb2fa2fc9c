// Easing curves: the Penner set, mapping a tween's linear progress t in [0, 1] to eased progress.
// Every curve gives 0 at t = 0 and 1 at t = 1; back and elastic overshoot in between.
#pragma once

#include <string_view>

namespace engine {

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

/// The overshoot of the back curves (about 10 % past the end).
inline constexpr float kBackOvershoot = 1.70158f;

/// Eased progress of `ease` at linear progress `t` (0..1; values outside are clamped).
float ApplyEase(Ease ease, float t);
/// The curve named like the enumerator ("OutExpo", "InOutBack"); false when the name is unknown.
bool ParseEase(std::string_view name, Ease& out);

}  // namespace engine
