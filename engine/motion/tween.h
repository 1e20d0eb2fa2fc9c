// Tween: a handle to a running tween, and the factories that start them.
//   Tween::Scale(rect, {.to = {1.1f, 1.1f, 1}, .duration = 0.5f, .ease = Ease::InOutBack});
// A tween starts at once (stepped each frame in the motion phase), takes its start value when its delay
// is over, and ends by itself after its loops. Its target is held weakly: when the object is destroyed
// the tween ends silently. Every operation on a handle whose tween has ended is a safe no-op.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/motion/tween_def.h"

namespace engine {

class UiRect;
class Graphic;
class CanvasGroup;
class TweenNode;

class Tween {
 public:
  Tween() = default;
  /// The handle of the tween with this id (the factories make them).
  explicit Tween(std::uint64_t id) : id_(id) {}

  // --- transforms of a layout rectangle ---
  /// World position of the pivot (screen pixels, y up).
  static Tween Move(UiRect& rect, TweenDef<Vec3> def);
  /// Position in the parent's local space.
  static Tween LocalMove(UiRect& rect, TweenDef<Vec3> def);
  /// Anchored position (layout units).
  static Tween AnchorMove(UiRect& rect, TweenDef<Vec2> def);
  static Tween AnchorMoveX(UiRect& rect, TweenDef<float> def);
  static Tween AnchorMoveY(UiRect& rect, TweenDef<float> def);
  /// Local scale.
  static Tween Scale(UiRect& rect, TweenDef<Vec3> def);
  /// Local scale x and y; z is left alone.
  static Tween ScaleXY(UiRect& rect, TweenDef<Vec2> def);
  /// Rotation about the screen axis (local z), degrees; goes the way the numbers say (20 to -5 turns 25°).
  static Tween Rotate(UiRect& rect, TweenDef<float> def);
  /// Local Euler angles, degrees.
  static Tween RotateEuler(UiRect& rect, TweenDef<Vec3> def);
  /// A punch of the z rotation, degrees; ends on the rotation it started from.
  static Tween PunchRotation(UiRect& rect, PunchDef def);

  // --- graphics ---
  /// The colour of an image or label.
  static Tween Tint(Graphic& graphic, TweenDef<Color> def);
  /// The alpha of an image's or label's colour.
  static Tween Fade(Graphic& graphic, TweenDef<float> def);
  static Tween Fade(CanvasGroup& group, TweenDef<float> def);

  // --- plain values: `onValue` receives each value; with an owner, the tween ends when it is destroyed ---
  static Tween Float(TweenDef<float> def, const Object* owner = nullptr);
  static Tween Vector2(TweenDef<Vec2> def, const Object* owner = nullptr);
  static Tween Vector3(TweenDef<Vec3> def, const Object* owner = nullptr);

  // --- control ---
  /// Still running (playing or paused).
  bool IsActive() const;
  /// Running and not paused.
  bool IsPlaying() const;
  void Pause() const;
  void Play() const;
  /// Back to its start values (after its delay again), playing.
  void Restart() const;
  /// Ends it; with `complete`, it first jumps to its end and runs its completion.
  void Kill(bool complete = false) const;
  /// Jumps to its end, runs its completion and ends.
  void Complete() const;
  /// Replaces the completion action (null removes it).
  const Tween& OnComplete(std::function<void()> fn) const;
  const Tween& OnUpdate(std::function<void()> fn) const;
  const Tween& OnKill(std::function<void()> fn) const;
  /// Seconds of one loop, or of delay and every loop; 0 for a dead handle, infinite for endless loops.
  double Duration(bool includeLoops = true) const;
  /// Seconds played, including the delay.
  double Elapsed() const;
  std::uint64_t Id() const { return id_; }
  bool operator==(const Tween& other) const { return id_ == other.id_; }

  // --- every tween ---
  /// Each returns how many tweens it ended.
  static int KillAll(bool complete = false);
  /// Tweens of `target`; for a scene object also those of its components (its images' fades...);
  /// tweens made `independent` are left alone.
  static int KillTarget(const Object& target, bool complete = false);
  /// Tweens made with this `id`.
  static int KillId(std::string_view id, bool complete = false);
  /// Whether any tween of `target` (or its components) is running, independent ones aside.
  static bool IsTweening(const Object& target);
  /// Running top-level tweens and sequences, paused or not.
  static std::size_t ActiveCount();
  /// Running top-level tweens and sequences that are not paused.
  static std::size_t PlayingCount();

 protected:
  TweenNode* Node() const;
  std::uint64_t id_ = 0;
};

}  // namespace engine
