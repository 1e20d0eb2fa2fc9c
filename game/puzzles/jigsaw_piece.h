// JigsawPiece: where the shine effect is shown for one piece of a board.
#pragma once

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

namespace puzzles {

struct JigsawPiece {
  /// The piece's object.
  engine::Ref<engine::SceneObject> piece;
  /// Anchored position of the shine for that piece.
  engine::Vec2 position{};
  /// Rotation (degrees, screen axis) of the shine for that piece.
  float z = 0;
};

}  // namespace puzzles
