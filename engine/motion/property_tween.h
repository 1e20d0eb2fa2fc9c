// PropertyTween<V>: a tween that writes one value through a getter/setter pair, from a start value
// captured when it starts to an end value, along its ease or curve. Internal to engine/motion.
#pragma once

#include <functional>
#include <optional>
#include <type_traits>

#include "engine/core/math.h"
#include "engine/motion/tween_node.h"

namespace engine {

namespace tween_math {
inline float Mix(float a, float b, float t) { return a + (b - a) * t; }
inline Vec2 Mix(Vec2 a, Vec2 b, float t) { return Vec2::Lerp(a, b, t); }
inline Vec3 Mix(Vec3 a, Vec3 b, float t) { return Vec3::Lerp(a, b, t); }
inline Color Mix(Color a, Color b, float t) { return Color::Lerp(a, b, t); }
inline float Add(float a, float b) { return a + b; }
inline Vec2 Add(Vec2 a, Vec2 b) { return a + b; }
inline Vec3 Add(Vec3 a, Vec3 b) { return a + b; }
inline Color Add(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
}  // namespace tween_math

// The setter's type is a template parameter so that a tween's per-frame write can be inlined; the
// getter runs once, when the tween starts.
template <class V, class Setter = std::function<void(const V&)>>
class PropertyTween : public TweenNode {
 public:
  using Getter = std::function<V()>;

  PropertyTween(Getter get, Setter set, const TweenDef<V>& def)
      : get_(std::move(get)),
        set_(std::move(set)),
        duration_(def.duration),
        ease_(def.ease),
        curve_(def.curve),
        startValue_(def.start),
        to_(def.to),
        relative_(def.relative),
        from_(def.from) {
    TakeSettings(def);
  }

  float CycleDuration() const override { return duration_; }
  const V& StartValue() const { return start_; }
  const V& EndValue() const { return end_; }

 protected:
  void Capture() override {
    V current = get_ ? get_() : V{};
    if (from_) {
      start_ = relative_ ? tween_math::Add(current, to_) : to_;
      end_ = startValue_ ? *startValue_ : current;
      Set(start_);
      return;
    }
    start_ = startValue_ ? *startValue_ : current;
    end_ = relative_ ? tween_math::Add(start_, to_) : to_;
  }

  void ApplyCycle(int cycle, float cycleTime) override {
    float t = duration_ > 0 ? cycleTime / duration_ : 1;
    if (loopType == LoopType::Yoyo && (cycle & 1)) t = 1 - t;
    Set(Value(Eased(t)));
  }

  float Eased(float t) const { return curve_ ? curve_->Evaluate(t) : ApplyEase(ease_, t); }
  virtual V Value(float eased) const { return tween_math::Mix(start_, end_, eased); }
  void Set(const V& v) {
    if constexpr (std::is_constructible_v<bool, const Setter&>) {
      if (!set_) return;
    }
    set_(v);
  }

  Getter get_;
  Setter set_;
  float duration_;
  Ease ease_;
  std::optional<Curve> curve_;
  std::optional<V> startValue_;
  V to_;
  bool relative_, from_;
  V start_{}, end_{};
};

/// A punch on one float: swings around the start value and settles back on it exactly.
class PunchTween : public PropertyTween<float> {
 public:
  using Setter = std::function<void(const float&)>;
  PunchTween(Getter get, Setter set, const PunchDef& def);

  /// The offset from the start value at linear progress t (0 at both ends).
  static float Offset(float t, float punch, int vibrato, float elasticity);

 protected:
  float Value(float eased) const override;

 private:
  float punch_;
  int vibrato_;
  float elasticity_;
};

}  // namespace engine
