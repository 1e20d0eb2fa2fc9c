// PutInBoard: one level of the Put-in game. Three targets show the level's pictures dimmed; one object
// at a time carries the picture of a still-empty target, drawn at random. Passing the object over a
// wrong target makes it wobble; bringing its centre close to its own target snaps it in mid-drag and
// lights the target up. When every target is filled the board saves the progress, plays one of two
// alternating completion animations and sounds, and reports the level to the flow.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/gfx/sprite.h"
#include "game/audio/sounds_manager.h"
#include "game/celebration/bg_complete.h"
#include "game/puzzles/abstract_game_board.h"
#include "game/puzzles/hint.h"

namespace flow {
class SceneController;
}

namespace putin {

class PutInMoveObject;
class PutInTarget;

class PutInBoard : public puzzles::AbstractGameBoard {
 public:
  /// The three targets; reordered at random at every turn. Scene.
  std::vector<engine::Ref<PutInTarget>> targets;
  /// The one movable object. Scene.
  engine::Ref<PutInMoveObject> moveObject;
  /// The two completion animations, activated alternately at the end of a level. Scene.
  engine::Ref<engine::SceneObject> completeLevelAnimator;
  engine::Ref<engine::SceneObject> completeLevelAnimator2;
  /// The spinning completion backdrop. Scene.
  engine::Ref<celebration::BgComplete> completeLevelBg;
  /// The view's own hand; the shared instance when left empty (every game view has a hand of its own,
  /// and the shared one may belong to a game that is not on screen). Scene.
  engine::Ref<puzzles::Hint> hint;
  /// From the service lookup unless set.
  engine::Ref<audio::SoundsManager> soundsManager;
  engine::Ref<flow::SceneController> sceneController;
  /// Index in `targets` of the target the object belongs to this turn.
  std::int32_t currentIndex = -1;
  /// Index of the wrong target the object was last found over; -1 for none.
  std::int32_t nowOnItem = -1;
  /// Targets that have ended their drop-in since the last turn they started (0 to 2).
  std::int32_t animationCompletePieces = 0;
  /// The level given to Initialize.
  std::int32_t currentLevel = 0;
  /// Which completion animation and sound come next; shared by every board for the whole run.
  static inline bool animState = false;
  /// Raised when a put snaps in (after the bus event); tests and the demo follow the turns by it.
  engine::Event<> OnPut;

  /// Starts level `level` with its pictures: each target takes the picture at its index of the shuffled list.
  void Initialize(std::vector<std::shared_ptr<engine::Sprite>> sprites, int level);
  /// The object is up: the hand shows the move to the current target.
  void ShowHint();
  /// The back button: the completion backdrop goes away.
  void OnBtnBackClick();
  /// After a change of the screen, once laid out: the object goes where it would be had the level started
  /// on this screen (its start place, or on its target while it lands), stays under a finger holding it,
  /// or stays on the screen where it was let go. The targets follow their slots by themselves.
  void FitToScreen();
  /// The wrong-target test of one drag move (world position).
  void CheckPos(engine::Vec2 position);
  /// The put test of one drag move, after CheckPos.
  void CheckTurn(engine::Vec2 position);
  /// A target's drop-in ended; the third one starts the turn.
  void ShowMovableObject();
  /// Draws the next target among the empty ones and sends the object with its picture; ends the level
  /// when none is left.
  void NewTurn();
  /// The completion sequence: save, animation, backdrop, hops and sound, then the report 2.2 s later.
  engine::Routine EndGameRoutine();

  /// The object's width in world units: the distances of both tests are measured against it.
  float ObjectWidth() const;
  /// The target the object belongs to this turn, or null.
  PutInTarget* CurrentTarget() const;
  /// The hand this board shows.
  puzzles::Hint* Hand() const { return hint ? hint.Get() : puzzles::Hint::Instance.Get(); }
  /// Squared distance (x, y only) between `position` and target `index`.
  float SquaredDistanceTo(engine::Vec2 position, int index) const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  /// Adds CheckPos, then CheckTurn, to the object's drag moves (once).
  void Subscribe();
  void FindCollaborators();
  void Play(std::string_view title);
  void OnPutAnimationComplete(engine::Ref<PutInTarget> target);
  /// Targets taking part in this level (a level with fewer pictures leaves the others out).
  int TargetsInPlay() const;

  engine::ListenerId checkPosListener_{};
  engine::ListenerId checkTurnListener_{};
  bool listening_ = false;
  // Set from a put to the end of its landing: the board takes no second put meanwhile.
  bool putting_ = false;
  // Set while the completion runs, so a level is never completed twice.
  bool ending_ = false;
  engine::RoutineHandle endGame_{};
};

}  // namespace putin
