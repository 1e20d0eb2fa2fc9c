// The drop-on-pieces board (the Mixup game): a picture whose pieces light up one after another, wobble
// out to their slots and glide along curved paths to their waiting places, leaving the picture's
// silhouette behind in a dark tint. The child drops each piece home; when the picture is whole it lights
// up, the board plays its "End" animation, the completion sound and the level's voice line.
// The board's own "Start" animation starts the pieces (StartMovePieces); its "End" animation reports the
// finished level (ShowLevelComplete). A level completes once, however many effects end after the last snap.
#pragma once

#include <functional>
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/gfx/material.h"
#include "game/puzzles/puzzle_object.h"

namespace puzzles::drop_on_pieces {

class PuzzlePiece;

class PuzzleObject : public puzzles::PuzzleObject {
 public:
  /// Not read.
  std::shared_ptr<engine::Material> mat;
  /// Waits (seconds) between two pieces lighting up, between two departures, and before the glide.
  float delayShowOutline = 0.15f;
  float nextPiece = 0.2f;
  float resetPositionDelay = 0.6f;
  /// The silhouette's tint while the pieces are away.
  engine::Color m_BackgroundColor{0.5f, 0.5f, 0.5f, 1};
  /// The level's voice line, played at completion; may be empty (the level is then silent).
  std::shared_ptr<engine::AudioClip> clip;
  /// Builds the blur panel placed behind the board's content; may be empty.
  std::function<engine::SceneObject&(engine::SceneObject& parent)> blurPanelTemplate;
  /// The silhouette material's "_TargetColor".
  engine::Color targetColor = engine::Color::White();
  /// Added to the board's anchored x when it starts (layout units).
  float xPositionCorrection = 0;
  /// The whole picture in full colour over the silhouette until every piece has lit up (the board's
  /// animations show it again); optional.
  engine::Ref<engine::Image> coverImage;
  /// The board's own instance of the blur panel.
  engine::Ref<engine::SceneObject> blurPanel;

  /// Run by the "Start" animation's end: white silhouette, the start sound, 0.1 s, the start animation.
  void StartMovePieces() override;
  /// Lighting up, departures to the slots, the glide to the waiting places, activation, the hint.
  engine::Routine StartAnimation() override;
  /// Snaps a piece home, stops the hint for now and runs the game-end check right after.
  void PutPuzle(puzzles::PuzzlePiece& puzzlePiece) override;
  /// Listener of GameCompletedEvent: "MixupCompleted1", the voice line, then the blur panel goes back.
  void PlaySound();
  /// Moves the blur panel behind all its siblings.
  void ResetBlur();
  /// The level has completed (its game-end check found every piece home).
  bool LevelCompleted() const { return levelCompleted_; }
  /// After a change of the screen, once laid out and the board refitted: pieces at their waiting places
  /// go to where those are now, a piece in the child's hand stays under the finger, one let go elsewhere
  /// stays on the screen; pieces home stay home.
  void RefitPieces();
  /// The scale at which `piece` fits the rectangle of its waiting place `place` on screen (at most 1).
  static float WaitingScale(const puzzles::PuzzlePiece& piece, const engine::SceneObject& place);

 protected:
  void OnBoardCreated() override;
  void Start() override;

 private:
  engine::Routine PlayStart();
  engine::Routine PlayDelay();
  engine::Routine PutObjectAnimation();
  engine::Routine ResetColor();
  bool homesRecorded_ = false;
  bool levelCompleted_ = false;
};

}  // namespace puzzles::drop_on_pieces
