// GameManager: runs the Mixup game. For every level it throws the previous board away, shows the level's
// background, builds the level's board from its template, drops it in from above with a small bounce,
// starts it and the music. When the board is complete it plays the celebration: the container hops, a
// character dances for 8 s with one of two completion sounds, the container falls out of view and the
// completion background turns. It also speaks the boards' voice lines on its own player. The board's
// end animation reports the finished level to the flow.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/gfx/sprite.h"
#include "engine/motion/animator.h"
#include "engine/motion/skeleton_graphic.h"
#include "engine/motion/tween.h"
#include "engine/ui/image.h"
#include "game/audio/sounds_manager.h"
#include "game/content/so_level.h"
#include "game/flow/level_starter.h"
#include "game/flow/scene_controller.h"
#include "game/puzzles/hint.h"
#include "game/shell/device_controller.h"

namespace puzzles::drop_on_pieces {
class PuzzleObject;
}

namespace puzzles::mixup {

class GameManager : public engine::Component, public flow::LevelStarter {
 public:
  using Board = drop_on_pieces::PuzzleObject;

  /// The slots beside the picture the pieces fly to, each with its PieceAnimation path. Scene.
  std::vector<engine::Ref<engine::SceneObject>> piecePositions;
  /// The waiting places the pieces glide to; their rectangles are the room a piece has there. Scene.
  std::vector<engine::Ref<engine::SceneObject>> pieceFinalPositions;
  /// The container each board is built under; it drops in, bounces and falls out. Scene.
  engine::Ref<engine::SceneObject> characterSpawnParent;
  /// Its height is the drop-in and fall-out distance. Scene.
  engine::Ref<engine::SceneObject> characterParent;
  /// The completion background ("StopRotation", "StartRotation"). Scene.
  engine::Ref<engine::Animator> completeBgAnimator;
  /// The celebration characters, used in turn. Scene.
  std::vector<engine::Ref<engine::SkeletonGraphic>> completeAnimations;
  /// The game's background picture. Scene.
  engine::Ref<engine::Image> levelBg;
  /// The board is put at its world position; also the offset marker of the anchor data. Scene.
  engine::Ref<engine::SceneObject> specialAnchor;
  /// The dragging area given to each board; also the bounds of the anchor data. Scene.
  engine::Ref<engine::SceneObject> bounds;
  /// The upper and lower markers of the anchor data. Scene.
  engine::Ref<engine::SceneObject> max, min;
  /// Scaled by TabletSize on a tablet. Scene.
  engine::Ref<engine::SceneObject> pointParent;
  /// This game's hint; made the shared instance when a level starts, since every game has its own. Scene.
  engine::Ref<Hint> hint;
  /// Speaks the boards' voice lines. Scene.
  engine::Ref<engine::AudioSource> audioPlayer;
  /// The background when the level record has none. Scene.
  std::shared_ptr<engine::Sprite> defaultBG;
  /// Alternation (0, 1) of the completion sounds, for the whole run.
  static inline std::int32_t completeCounter = 0;
  engine::Vec2 TabletSize{0.9f, 1};
  /// The board of the level being played; destroyed when the next one starts.
  engine::Ref<Board> previous;
  /// From the service lookup unless set.
  engine::Ref<audio::SoundsManager> soundsManager;
  engine::Ref<shell::DeviceController> deviceController;
  engine::Ref<flow::SceneController> sceneController;
  /// The record of the level being played.
  static const std::shared_ptr<content::SOLevel>& LevelSO() { return levelSO_; }
  /// Index in completeAnimations of the next celebration character.
  std::int32_t currentCompleteAnimation = 0;
  /// The board built for the current level.
  engine::Ref<Board> puzzleObject;
  /// The level-building routine, stopped by a new StartLevel.
  engine::RoutineHandle gameRunner;
  /// Builds and starts Mixup level `level` (1-based); ignored while the manager is not on screen. The
  /// game's handler calls it when the level is opened and when the flow moves on to the next one.
  void StartLevel(int level) override;
  /// Speaks `clip` on the audio player, unless sounds are muted.
  void Play(std::shared_ptr<engine::AudioClip> clip);
  /// The board is complete: the celebration.
  void OnLevelComplete();

  /// The board's scale for its template scale `c` on a screen `screenWidth` pixels wide with canvas
  /// factor `canvasScale` and a board `boardWidth` units wide: above 1 it is brought down towards a
  /// board 1/1.9 of the screen wide, keeping a quarter of its excess; 1 or less stays.
  static float BoardScale(float c, float screenWidth, float canvasScale, float boardWidth);
  /// The celebration character's scale for a screen `screenHeight` pixels high.
  static float GetCharacterAnimScaleForCurrentResolution(float screenHeight);
  /// Lays the level out for the screen as it is now, as if the level had started on it: the slots'
  /// spread for the device, the board's scale, the pieces not yet home on their waiting places (one in
  /// the child's hand stays under the finger); run once the screen's new layout is done.
  void FitToScreen();

 protected:
  void Awake() override;
  void Start() override;
  void OnDisable() override;

 private:
  void FindCollaborators();
  engine::Routine RunGame(int level);
  engine::Routine AnimateLevelComplete();
  /// The end of the celebration's rise: the character goes, the next one is chosen, the container falls.
  void FallOut(engine::Ref<engine::SkeletonGraphic> character, float h);
  /// pointParent at TabletSize on a tablet, at full size otherwise.
  void FitPointsToDevice();
  /// A container that fell out of view at the end of a level stays just out of view, whatever the height.
  void KeepOutOfView();
  engine::Routine RefitWhenLaidOut();
  engine::Tween fall_;
  // The container has fallen out of view at the end of a level (until the next one drops in).
  bool outOfView_ = false;
  // The board's scale in its template, which every fit starts from.
  float templateScale_ = 1;
  engine::RoutineHandle celebration_;
  static inline std::shared_ptr<content::SOLevel> levelSO_;
  engine::ListenerId completeListener_{};
  bool completeListening_ = false;
};

}  // namespace puzzles::mixup
