// PaintingPuzzle: the board of a painting puzzle ("colour by hold"). It offers exactly its pieces'
// colours in the palette, in random order (a colour twice when two pieces share it), counts the pieces
// as they fill, and when the last one counts it records the level's completion, lets the finished
// picture show for a moment, and then reports it, once.
// While a piece fills, a soft looping sound plays, rising in pitch with the fill; a finger on a piece
// without its colour makes the piece and its colour's buttons wiggle.
#pragma once

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "game/audio/sounds_manager.h"
#include "game/flow/scene_controller.h"
#include "game/painting/color_container.h"
#include "game/painting/painting_puzzle_item.h"

namespace painting {

class PaintingPuzzle : public engine::Component {
 public:
  /// The pieces of the board, back to front. Template.
  std::vector<engine::Ref<PaintingPuzzleItem>> pieces;
  /// Told when the board is complete; from the service lookup unless set.
  engine::Ref<flow::SceneController> sceneController;
  /// Pieces still to be filled.
  int counter = 0;
  /// Raised by a piece when it has counted as filled.
  engine::Event<> onItemFilled;
  /// Raised once when the last piece has counted, after the completion was recorded (the flow controller
  /// hears of it a moment later).
  engine::Event<> onBoardCompleted;
  /// Plays the filling and counting sounds; from the service lookup unless set.
  engine::Ref<audio::SoundsManager> soundsManager;

  /// Starts the board: every piece empty and bound to `palette`, which is rebuilt with the pieces'
  /// colours shuffled.
  void StartLevel(ColorContainer& palette);
  /// Whether every piece has counted.
  bool IsComplete() const { return started_ && counter <= 0; }
  /// A finger is on `piece` without its colour chosen: the piece and its colour's palette buttons wiggle,
  /// with a soft low sound (the fill does not change).
  void ShowColourOf(PaintingPuzzleItem& piece);

 protected:
  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  void ItemFilled();
  void StopFillingSound();
  engine::Ref<engine::AudioSource> fillingSound_;
  bool listening_ = false;
  bool started_ = false;
  int counted_ = 0;
};

}  // namespace painting
