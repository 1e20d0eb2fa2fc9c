// The settings of one tween, filled with designated initializers:
//   Tween::Scale(rect, {.to = {1.1f, 1.1f, 1}, .duration = 0.5f, .ease = Ease::InOutBack})
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/motion/curve.h"
#include "engine/motion/ease.h"

namespace engine {

enum class LoopType {
  Restart,  // every loop plays from the start value again
  Yoyo,     // every other loop plays backwards
};

/// Infinite loops.
inline constexpr int kLoopForever = -1;

template <class V>
struct TweenDef {
  /// Where it starts; empty: the target's value when the tween starts (after its delay).
  std::optional<V> start{};
  /// Where it ends; with `relative`, an offset from the start value.
  V to{};
  /// Seconds of one loop.
  float duration = 1;
  /// Seconds before the tween starts (once, not per loop).
  float delay = 0;
  Ease ease = Ease::OutExpo;
  /// Replaces `ease` when set: eased progress = curve(t) for t in [0, 1].
  std::optional<Curve> curve{};
  /// Number of loops; kLoopForever for no end.
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  bool relative = false;
  /// Plays from `to` (an offset from the target's value with `relative`) back to the start value (the
  /// target's value when the tween is made, or `start`); the target jumps to `to` at once.
  bool from = false;
  /// Steps with real time, unaffected by the time scale.
  bool realtime = false;
  /// Made paused: nothing happens until Play().
  bool paused = false;
  /// Not stopped by Tween::KillTarget of its object (a flight that goes on while the object's other
  /// tweens are stopped); its handle, its id and KillAll still reach it, and it still ends with its target.
  bool independent = false;
  /// A name to kill or find tweens by (Tween::KillId).
  std::string id{};
  /// Value tweens: receives every new value.
  std::function<void(V)> onValue{};
  /// After every step that applied a value.
  std::function<void()> onUpdate{};
  std::function<void()> onComplete{};
  /// When the tween ends for any reason but a dead target (completion included).
  std::function<void()> onKill{};
};

/// A punch: the value swings away from where it is by `punch` and settles back, losing strength on the way.
struct PunchDef {
  /// The strongest swing (degrees for rotations).
  float punch = 0;
  float duration = 1;
  /// Swings over the duration.
  int vibrato = 10;
  /// 0..1: how far the swings go back past the start (0: only towards the punch).
  float elasticity = 1;
  float delay = 0;
  Ease ease = Ease::Linear;
  bool realtime = false;
  std::string id{};
  std::function<void()> onUpdate{};
  std::function<void()> onComplete{};
  std::function<void()> onKill{};
};

struct SequenceDef {
  float delay = 0;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  bool realtime = false;
  bool paused = false;
  std::string id{};
  std::function<void()> onUpdate{};
  std::function<void()> onComplete{};
  std::function<void()> onKill{};
};

}  // namespace engine
