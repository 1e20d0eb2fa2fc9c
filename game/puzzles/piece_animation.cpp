/*
 * Moves a piece along two curves, x and y over a shared curve time, which StartMoving builds and
 * Moving samples each frame until AnimTime is reached or the piece is gone.
 */
#include "game/puzzles/piece_animation.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"

namespace puzzles {

void PieceAnimation::StartMoving(engine::SceneObject& gameObject, engine::Vec2 lastPos) {
  if (gameObjects.empty()) return;
  engine::Log::Error("PieceAnimation > StartMoving");
  movable = &gameObject;
  curveX1 = engine::Curve();
  curveY1 = engine::Curve();
  const engine::Vec3 from = gameObject.Rect().Position();
  curveX1.AddKey(-0.5f, from.x);
  curveY1.AddKey(-0.5f, from.y);
  const float n = float(gameObjects.size());
  for (std::size_t i = 0; i < gameObjects.size(); ++i) {
    if (!gameObjects[i]) continue;
    const engine::Vec3 p = gameObjects[i]->Rect().Position();
    // Waypoints are spread from 0 upwards by i / n: three sit at 0, 0.33 and 0.67, before the end
    // at 0.9. An empty entry leaves its time without a key.
    curveX1.AddKey(float(i) / n, p.x);
    curveY1.AddKey(float(i) / n, p.y);
  }
  curveX1.AddKey(AnimTime, lastPos.x);
  curveY1.AddKey(AnimTime, lastPos.y);
  // The old glide must end first, since both would read the same curves and movable.
  if (moving_.IsRunning()) StopRoutine(moving_);
  _isAnimating = true;
  moving_ = StartRoutine(Moving());
}

void PieceAnimation::Stop() {
  if (moving_.IsRunning()) StopRoutine(moving_);
  moving_ = {};
  _isAnimating = false;
}

engine::Routine PieceAnimation::Moving() {
  float t = -0.5f;
  const float z = movable ? movable->Rect().Position().z : 0;
  while (true) {
    if (t >= AnimTime || !movable) {
      _isAnimating = false;
      co_return;
    }
    t += AnimSpeed * engine::Time::DeltaTime();
    movable->Rect().SetPosition({curveX1.Evaluate(t), curveY1.Evaluate(t), z});
    co_await engine::NextFrame();
  }
}

}  // namespace puzzles
