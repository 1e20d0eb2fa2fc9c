// PuzzleObject: a board showing a picture cut into pieces. It records each piece's home, lights the
// outlines, sends the pieces to shuffled start slots, snaps a piece home when it comes within reach,
// and, after the effect that follows each snap, completes the level once every piece is home.
// The Jigsaw and Mixup boards derive from it.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/gfx/material.h"
#include "engine/motion/animator.h"
#include "engine/ui/image.h"
#include "game/puzzles/abstract_game_board.h"

namespace audio {
class SoundsManager;
}
namespace content {
class SOJigsaw;
}
namespace flow {
class SceneController;
}

namespace puzzles {

class PieceShining;
class PuzzlePiece;

class PuzzleObject : public AbstractGameBoard {
 public:
  using RectList = std::vector<engine::Ref<engine::SceneObject>>;

  /// The whole finished picture: hidden while the pieces are in play.
  engine::Ref<engine::SceneObject> fillImage;
  /// The background under the pieces (the silhouette).
  engine::Ref<engine::Image> backgroundImage;
  /// The board's animations: "Restart", "Start", "End".
  engine::Ref<engine::Animator> animator;
  /// Shine played on a piece that just snapped home; optional.
  engine::Ref<PieceShining> pieceShining;
  /// The pieces in the board's order; index 0 is the one the hint demonstrates.
  std::vector<engine::Ref<PuzzlePiece>> pieces;
  /// Shown / hidden by ShowLevelComplete; optional.
  engine::Ref<engine::Image> preImage;
  engine::Ref<engine::Image> transparentImage;
  /// The home (anchored position) of every piece not yet placed.
  std::map<const PuzzlePiece*, engine::Vec2> piecesTargetPositions;
  /// A shuffled copy of piecesPosition: entry i is the start slot of piece i.
  RectList shuffledRectList;
  /// The start slots, from the game manager.
  RectList piecesPosition;
  /// Further positions from the game manager (the Mixup waiting places); may be empty.
  RectList finalPosition;
  /// The board's world position when initialised.
  engine::Vec3 startPos{};
  /// Waits (seconds): not used here / before each outline / between sending off and activating / not used here.
  float nextPiece = 0.35f;
  float delayShowOutline = 0.1f;
  float oneSecond = 1;
  float waitAnimation = 0.54f;
  /// Every piece is home; subscribers run in subscription order.
  engine::Event<> OnLevelComplete;
  /// Place (0, 1, 2) in the rotation of the Jigsaw "correct" sounds; shared by all boards.
  static inline std::int32_t completeCounter = 0;
  /// From the services (or the scene) when the board is created, unless set.
  engine::Ref<audio::SoundsManager> soundsManager;
  engine::Ref<flow::SceneController> sceneController;
  /// Shared material of the outlines ("_DarkMode"); optional.
  std::shared_ptr<engine::Material> outlineMaterial;

  /// Stores the slots, shuffles them, optionally starts the board, and listens to every piece.
  void Initialize(const RectList& piecesPosition, engine::Ref<engine::SceneObject> draggingArea, bool startGame,
                  const RectList& finalPosition = {});
  /// Starts the board's own start animation ("Restart" if it moved, then "Start"); `jigsaw` is ignored here.
  virtual void StartGame(std::shared_ptr<const content::SOJigsaw> jigsaw);
  /// "_DarkMode" of the outline material: 1 dark, 0 light.
  void SetDark(bool dark);
  /// Moves fillImage behind its siblings and returns its picture.
  engine::Image* GetMainImage();
  /// Puts fillImage at anchored (0, 0).
  void ResetPos();
  /// Background opaque white, whole picture hidden, pieces shown.
  virtual void StartMovePieces();
  /// The start animation: outlines one by one, flight to the shuffled slots, activation, hint.
  virtual engine::Routine StartAnimation();
  /// Snaps a piece home.
  virtual void PutPuzle(PuzzlePiece& puzzlePiece);

  /// Makes shuffledRectList a shuffled copy of piecesPosition.
  void UpdateShuffledPositions();
  /// Shows or hides every piece's object.
  void EnablePieces(bool enable);
  /// Which pieces wait on (or fly to) their start slots now; asked when the screen changes, before the
  /// new layout moves them.
  std::vector<bool> PiecesWaitingForSlots() const;
  /// After a change of the screen, once laid out: the pieces that were `waiting` go to where their slots
  /// are now; every piece is kept inside the screen.
  void KeepPiecesInScreen(const std::vector<bool>& waiting);
  /// Snaps the piece home when it is within reach of its recorded home.
  void CheckPiecePutPosition(PuzzlePiece& puzzlePiece);
  void CheckPieceEndDrag(PuzzlePiece& puzzlePiece) { CheckPiecePutPosition(puzzlePiece); }
  /// Completes the level when no piece is away: save, picture, events.
  engine::Routine CheckGameEnd(bool runAnimator);
  /// Hides transparentImage, shows preImage, reports the finished level.
  void ShowLevelComplete();

  /// Where a piece's home lies: a point in the local coordinates of the piece's parent, so that it
  /// moves with the board when the board is refitted to a changed screen.
  struct HomeMark {
    engine::Ref<engine::SceneObject> frame;
    engine::Vec2 local{};
  };
  /// The home of `piece`, taken while it lies there.
  static HomeMark HomeOf(const PuzzlePiece& piece);

  /// Supplies the sound manager and the flow controller (the scene builder's injection).
  void Constructor(engine::Ref<audio::SoundsManager> sounds, engine::Ref<flow::SceneController> flowController) {
    soundsManager = sounds;
    sceneController = flowController;
  }
  /// The sound manager and the flow controller, looked up if they were not supplied.
  audio::SoundsManager* Sounds();
  flow::SceneController* Flow();

 protected:
  /// Injects the collaborators, registers the named operations and runs OnBoardCreated.
  void Awake() final;
  /// The creation hook: base listens to AnimationEndedEvent with runAnimator = true.
  virtual void OnBoardCreated() { ListenAnimationEnded(true); }
  /// On every AnimationEndedEvent while the board is active, starts CheckGameEnd(runAnimator).
  void ListenAnimationEnded(bool runAnimator);

 private:
  /// The pieces whose drags the board already follows.
  std::vector<engine::Ref<PuzzlePiece>> listenedPieces_;
};

}  // namespace puzzles
