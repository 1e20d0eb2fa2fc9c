// PieceAnimation: a curved path on a slot along which a Mixup piece glides to its waiting place.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/motion/curve.h"

namespace puzzles {

class PieceAnimation : public engine::Component {
 public:
  /// The waypoints of the path, in order.
  std::vector<engine::Ref<engine::SceneObject>> gameObjects;
  /// Not read.
  engine::Curve curveX, curveY;
  /// The x and y curves of the current glide (world units over curve time).
  engine::Curve curveX1, curveY1;
  /// Curve time of the path's end.
  static constexpr float AnimTime = 0.9f;
  /// Curve time per second.
  static constexpr float AnimSpeed = 2;
  /// The piece being moved.
  engine::Ref<engine::SceneObject> movable;

  /// A glide is running.
  bool isAnimating() const { return _isAnimating; }
  /// Glides `gameObject` through the waypoints to the world point `lastPos` (0.7 s); without waypoints
  /// nothing happens.
  void StartMoving(engine::SceneObject& gameObject, engine::Vec2 lastPos);
  /// Ends a glide where it is (the piece is put elsewhere).
  void Stop();

 private:
  engine::Routine Moving();
  bool _isAnimating = false;
  engine::RoutineHandle moving_;
};

}  // namespace puzzles
