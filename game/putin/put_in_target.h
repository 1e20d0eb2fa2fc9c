// PutInTarget: one of the Put-in board's three slots. It shows its picture dimmed until the board fills
// it, drops into view from above when a level starts, wobbles with one of three rotating error sounds
// when the object is moved over it though it does not belong there, and hops towards the board's
// centre when the level is complete. All motion is tweens of position, rotation and scale.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/gfx/sprite.h"
#include "engine/ui/image.h"
#include "game/audio/sounds_manager.h"

namespace putin {

class PutInTarget : public engine::Component {
 public:
  /// The picture; the target's own image when left empty.
  engine::Ref<engine::Image> image;
  /// The board's rectangle: its world position is the centre of the completion hop. Scene.
  engine::Ref<engine::SceneObject> boardRect;
  /// Seconds the target waits before it drops in. Scene.
  float animationDelay = 0.1f;
  /// Which of the three error sounds plays next (0 to 2); shared by all targets for the whole run.
  static inline std::int32_t errorCount = 0;
  /// Called once the drop-in has ended (the board's turn counter).
  std::function<void()> onAnimationEnded;
  /// From the service lookup unless set.
  engine::Ref<audio::SoundsManager> soundsManager;
  /// Set when the target reacted to a wrong hover; further wrong hovers do nothing until the board clears it.
  bool block = false;
  /// The world position at the last wrong hover.
  engine::Vec3 startWrongPos{};

  /// Filled (white) or empty (the configuration's inactive colour).
  bool IsComplete() const { return isComplete_; }
  void IsComplete(bool complete);
  /// The picture the target shows.
  std::shared_ptr<engine::Sprite> Sprite() const;

  /// A new level: `sprite` dimmed, back on its own place, then the drop-in; `onEnded` after it.
  void Initialize(std::shared_ptr<engine::Sprite> sprite, std::function<void()> onEnded);
  /// Shows / hides the picture.
  void Show();
  void Hide();
  /// The object came over this target though it is not its own: wobble and the next error sound,
  /// unless already blocked. Records startWrongPos in every case.
  void WrongChoice();
  /// Plays the next of "MatchemInCorrect1", "2", "3" and moves the rotation on.
  void WrongSound();
  /// The completion hop towards the board's centre; `hash` is not used.
  void Complete(std::string_view hash);
  /// Clears `block`.
  void ResetAnim() { block = false; }
  /// Back to startWrongPos.
  void DisableAnim();

 protected:
  void Awake() override;
  /// Tweens would go on while the view is closed and end in the board's turn: they stop with it.
  void OnDisable() override;

 private:
  engine::Routine ShowAnimation();
  void AnimationEnd();
  engine::Image* Picture() const { return image.Get(); }

  bool isComplete_ = false;
  // Where the target rests in its slot: a new level starts it there, wherever the last hop left it.
  engine::Vec3 homeLocal_{};
  engine::Vec3 homeScale_{1, 1, 1};
};

}  // namespace putin
