// The Jigsaw board: one board for every level, four pieces (the picture's quarters). Each level swaps
// the pictures, slides the board in from the right and runs the core start animation; when the picture
// is whole the board glides to the centre of the game area, rests, slides down out of view and reports
// the finished level — 8.5 s after the game-end check, unless the back button halts it.
#pragma once

#include <functional>
#include <memory>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/motion/tween.h"
#include "engine/ui/image.h"
#include "game/content/so_jigsaw.h"
#include "game/puzzles/jigsaw/jigsaw_sprites_changer.h"
#include "game/puzzles/puzzle_object.h"

namespace puzzles::jigsaw {

class PuzzleObject : public puzzles::PuzzleObject {
 public:
  /// Puts the level's pictures on the board. Scene.
  engine::Ref<JigsawSpritesChanger> spritesChanger;
  /// The game area: its width is the slide-in distance, its height the slide-out distance. Scene.
  engine::Ref<engine::SceneObject> gameLayoutHolder;
  /// The centre of the game area, where the board glides at completion. Scene.
  engine::Ref<engine::SceneObject> gameCenter;
  /// The glide to the centre, kept so that it can be halted.
  engine::Tween moveCenterTweener;
  /// The slide out of view, kept so that it can be halted.
  engine::Tween moveOutOfScreenTweener;

  /// Starts a level: the pictures of `jigsaw` (none: the previous ones stay), the slide-in one frame
  /// later, then `onAnimationEnd` and the core start animation.
  void StartGame(std::shared_ptr<const content::SOJigsaw> jigsaw, std::function<void()> onAnimationEnd);
  /// The child left with the back button: stops the shine and halts the completion sequence.
  void OnBtnBackClick();
  /// Slides the grand-parent in from one game-area width to the right (2 s, in-sine); `baseImage` is
  /// made transparent at once; `onEnd` runs when the slide ends.
  void InAnimation(engine::Ref<engine::Image> baseImage, std::function<void()> onEnd);
  /// The completion: fades the whole picture in and glides to the centre, then LevelComplete.
  void OutAnimation();
  /// After a 5 s rest, slides down out of view (1.5 s) and reports the finished level.
  void LevelComplete();
  /// Pauses both completion tweens and drops their completion actions.
  void StopLevelCompleteTweeners();

 protected:
  void OnBoardCreated() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  /// A glide to the centre under way when the screen changed goes on to where the centre is now.
  engine::Routine FollowCentreWhenLaidOut();
  engine::ListenerId outAnimationListener_{};
  bool outAnimationListening_ = false;
};

}  // namespace puzzles::jigsaw
