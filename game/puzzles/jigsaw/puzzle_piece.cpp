#include "game/puzzles/jigsaw/puzzle_piece.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "game/shell/yielders.h"

namespace puzzles::jigsaw {

void PuzzlePiece::Awake() {
  puzzles::PuzzlePiece::Awake();
  startPos = Rect().LocalPosition();
}

void PuzzlePiece::OnEnable() {
  ActivateImage(true);
  engine::UiRect& rect = Rect();
  rect.localScale = {1, 1, 1};
  rect.localEulerAngles = {};
  if (!(startPos == engine::Vec3{})) rect.SetLocalPosition(startPos);
}

void PuzzlePiece::OnDisable() { engine::Tween::KillTarget(Owner()); }

void PuzzlePiece::ActivateImage(bool active) {
  if (pieceImage) pieceImage->raycastTarget = active;
}

void PuzzlePiece::StartMove() {
  engine::Log::Info("Min scale");
  engine::UiRect& rect = Rect();
  engine::Tween::KillTarget(Owner());
  using engine::Ease;
  engine::Tween::Rotate(rect, {.to = startAnimRot, .duration = START_ROTATE_TIME, .ease = Ease::InOutBack});
  engine::Tween::Rotate(rect, {.to = 0, .duration = START_ROTATE_TIME, .delay = START_ROTATE_TIME, .ease = Ease::InOutBack});
  engine::Tween::ScaleXY(rect, {.to = {1.1f, 1.1f}, .duration = 0.5f, .ease = Ease::InOutBack});
  engine::Tween::ScaleXY(rect, {.to = {MIN_SCALE, MIN_SCALE}, .duration = 1.5f, .delay = 0.5f, .ease = Ease::InOutBack});
  // Independent: a drag begin stops the piece's other tweens, not its flight.
  _moveTweener.Kill();
  _moveTweener = engine::Tween::Move(rect, {.to = movePosition,
                                            .duration = START_ANIM_TIME,
                                            .delay = 0.5f,
                                            .ease = Ease::OutBack,
                                            .independent = true,
                                            .onComplete = [this] { _moveTweener = {}; }});
  StartRoutine(shell::Yielders::WaitAndDo(2.5f, [this] { ActivateImage(true); }));
}

void PuzzlePiece::PutPuzzle(engine::Vec2 position) {
  Position(position);
  isPuzzleActive = false;
  engine::UiRect& rect = Rect();
  using engine::Ease;
  engine::Tween::Rotate(rect, {.to = 0, .duration = 0.1f});
  engine::Tween::ScaleXY(rect, {.to = {1.02f, 1.02f}, .duration = 1.0f / 3, .ease = Ease::InOutCubic});
  engine::Tween::ScaleXY(rect, {.to = {1, 1},
                                .duration = 1.0f / 3,
                                .delay = 1.0f / 3,
                                .ease = Ease::InOutCubic,
                                .onComplete = [this] { SetLayer(); }});
}

}  // namespace puzzles::jigsaw
