// GameManager: runs the Jigsaw game. Fits the one board to the screen and initialises it when it first
// starts; for every level loads the record, lets the board slide in with the level's pictures and plays
// the start sound and music; when the board reports completion it plays the celebration (background
// animation, one of two completion animations, the spinning backdrop, one of three sounds). The board
// itself reports the finished level to the flow.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/motion/animator.h"
#include "engine/ui/image.h"
#include "game/audio/sounds_manager.h"
#include "game/content/so_level.h"
#include "game/flow/level_starter.h"
#include "game/celebration/bg_complete.h"
#include "game/shell/device_controller.h"

namespace puzzles::jigsaw {

class PuzzleObject;

class GameManager : public engine::Component, public flow::LevelStarter {
 public:
  /// The start slots of the four pieces around the picture. Scene.
  std::vector<engine::Ref<engine::SceneObject>> piecePositions;
  /// The usual completion animation; activated at completion. Scene.
  engine::Ref<engine::SceneObject> completeAnimation;
  /// The completion animation of every fourth completion. Scene.
  engine::Ref<engine::SceneObject> completeAnimation2;
  /// The completion background, fired with "Show" or "Show_second". Scene.
  engine::Ref<engine::Animator> completeBgAnimator;
  /// Scene; nothing here reads it.
  engine::Ref<engine::Image> levelBg;
  /// The one board of the game. Scene.
  engine::Ref<PuzzleObject> puzzleObject;
  /// The spinning completion backdrop. Scene.
  engine::Ref<celebration::BgComplete> completeLevelBg;
  /// Scaled with the board; hidden at every level start. Scene.
  engine::Ref<engine::Image> preImage;
  /// Shown 0.33 s after every level start. Scene.
  engine::Ref<engine::Image> transparentImage;
  /// The board is put at this object's world position. Scene.
  engine::Ref<engine::SceneObject> baseLayout;
  /// Preference key of the completion-animation counter.
  static constexpr std::string_view AnimCounterKey = "PlanetKeys";
  /// Place (0, 1, 2) in the rotation of the completion sounds; shared, never reset during a run.
  static inline std::int32_t completeCounter = 0;
  /// Seconds between the end of the board's slide-in and the start sound. Scene.
  float startSoundDelay = 0.5f;
  /// On a tablet, where `posParent` is put. Scene.
  engine::Ref<engine::SceneObject> tabletAnchor;
  /// The area the pieces are dragged in; passed to the board. Scene.
  engine::Ref<engine::SceneObject> draggingArea;
  /// The container moved to `tabletAnchor` on a tablet. Scene.
  engine::Ref<engine::SceneObject> posParent;
  /// From the service lookup unless set.
  engine::Ref<audio::SoundsManager> soundsManager;
  engine::Ref<shell::DeviceController> deviceController;
  /// The record of the level being played (shared by every Jigsaw manager).
  static const std::shared_ptr<content::SOLevel>& LevelSO() { return levelSO_; }

  /// Starts Jigsaw level `level` (1-based) on the board.
  void StartLevel(int level) override;
  /// Waits `startSoundDelay`, then plays "JigsawStart".
  engine::Routine PlayStartSound();
  /// The game's back button: hides the backdrop and halts the board's completion sequence.
  void OnBtnBackClick();
  /// The board found every piece home: the celebration.
  void OnLevelComplete();

  /// The board's scale for a screen of `screen` pixels, canvas factor `canvasScale`, a board
  /// `boardWidth` layout units wide at horizontal scale `currentScale`: about 1/2.4, 1/2.5 or 1/2.8 of the
  /// screen width (squarer to longer screens), never more than 1.5 % over the configured scale.
  static float BoardScale(engine::Vec2 screen, float canvasScale, float boardWidth, float currentScale);
  /// The pieces' shrink scale on their start slots for a screen of `screen` pixels.
  static float MinScaleFor(engine::Vec2 screen);

 protected:
  void Awake() override;
  void Start() override;

 private:
  /// Looks up the collaborators that were not set (the managers may be made after this view).
  void FindCollaborators();
  engine::Routine FirstStart();
  /// Scales the board (and the picture shown after it) and the pieces' start scale to the screen.
  void FitBoard();
  engine::Routine RefitWhenLaidOut();
  engine::Routine ShowSecondAnimation();
  static inline std::shared_ptr<content::SOLevel> levelSO_;
  /// The board's scale as the scene made it: every fit is bounded by it, not by the last fit.
  float configuredScale_ = 1;
  /// The pieces that waited on their slots when the screen last changed.
  std::vector<bool> waitingForSlots_;
};

}  // namespace puzzles::jigsaw
