// MixupBoardBuilder: makes a Mixup level's board from its baked template — the silhouette, the whole
// picture, the full-colour picture the board shows while it drops in and when it is complete, and the
// pieces on their homes, each with its glowing outline — with the board's "Start" and "End" animations.
#pragma once

#include "engine/core/scene_object.h"
#include "game/content/mixup_board_template.h"

namespace puzzles::drop_on_pieces {
class PuzzleObject;
}

namespace puzzles::mixup {

class MixupBoardBuilder {
 public:
  /// The board's animator controller: "Start" ends in StartMovePieces, "End" calls ShowLevelComplete.
  static constexpr const char* kAnimatorPath = "Animations/Mixup/Board";

  /// Builds the board of `board` under `parent` at the template's scale; a piece whose picture is
  /// missing is left out (logged). Null, with nothing built, when no piece is left.
  static drop_on_pieces::PuzzleObject* Build(engine::SceneObject& parent, const content::MixupBoardTemplate& board);
};

}  // namespace puzzles::mixup
