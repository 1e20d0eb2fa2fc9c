// PieceShining: a shine that flashes over a piece that has just snapped home. Its end raises
// AnimationEndedEvent, on which the board checks whether the level is complete. One shine at a time.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/scene_object.h"
#include "engine/ui/image.h"

namespace puzzles {

/// Where the shine is shown for one piece of a board.
struct JigsawPiece {
  /// The piece's object.
  engine::Ref<engine::SceneObject> piece;
  /// Anchored position of the shine for that piece.
  engine::Vec2 position{};
  /// Rotation (degrees, screen axis) of the shine for that piece.
  float z = 0;
};

class PieceShining : public engine::Component {
 public:
  /// Placement of the shine for each piece of the board.
  std::vector<JigsawPiece> pieces;
  /// The shine's picture; only its alpha is animated.
  engine::Ref<engine::Image> myImage;
  /// Speed factor of the fades (must be above 0).
  float speed = 1;
  /// Not read.
  engine::Ref<engine::SceneObject> transparentImage;
  /// The shine's Euler angles (degrees): x and y from the scene at start, z per piece.
  engine::Vec3 rotation{};
  /// The shine in progress.
  engine::RoutineHandle shineCorutine;

  /// Shines over the snapped piece `gameObject`, restarting any shine in progress. A piece with a picture
  /// lends it to the shine, whose material lights it along its own outline.
  void Shine(engine::SceneObject& gameObject);
  /// Stops the shine in progress; it raises nothing.
  void OnBtnBackClick();

 protected:
  void Start() override;

 private:
  engine::Routine ShineRoutine();
  void FollowPieceScale();

  engine::Ref<engine::SceneObject> shinedPiece;
};

}  // namespace puzzles
