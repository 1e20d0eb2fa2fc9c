/*
 * Carries one piece from the picture to its slot, on to its waiting place and home again, by
 * tweens on its own rectangle. Animate leads into StartMove, ResetPosition hands the piece to the
 * slot's path, and Activate opens it to touch. From then on isPuzzleActive, lifted_, isDrag and
 * atWaitingPlace_ decide what a pointer event or a change of the screen may do. Flight, glide and
 * lift first kill the tweens still running, which would otherwise work on the same position or
 * scale.
 */
#include "game/puzzles/drop_on_pieces/puzzle_piece.h"

#include <cmath>
#include <string>

#include "engine/core/run_state.h"
#include "engine/core/scene_object.h"
#include "engine/motion/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/input.h"
#include "game/audio/sounds_manager.h"
#include "game/audio/sounds_titles.h"
#include "game/puzzles/piece_animation.h"
#include "game/shell/global_di_handler.h"

namespace puzzles::drop_on_pieces {

void PuzzlePiece::Awake() {
  puzzles::PuzzlePiece::Awake();
  OnMessage(std::string(PUNCH_POSITION), [this] { PunchPositionShuffle(); });
  OnMessage(std::string(PUNCH), [this] { Punch(); });
}

void PuzzlePiece::Start() {
  completeCounter = 0;
  siblingsIndex = Owner().SiblingIndex();
  // Stays off until the board's StartAnimation lights it up, and even then takes no touches before
  // Activate.
  Owner().SetActive(false);
  if (engine::Image* image = myImage()) image->raycastTarget = false;
}

audio::SoundsManager* PuzzlePiece::Sounds() {
  // Looked up at each use, and the result may be null, so callers test it.
  shell::GlobalDIHandler::Resolve(soundsManager);
  return soundsManager.Get();
}

void PuzzlePiece::Animate(engine::SceneObject& slot) {
  // Kept for ResetPosition, which runs long after this call; a slot without a path gives no glide.
  pieceAnimation = slot.GetComponent<PieceAnimation>();
  Animate(slot.Rect().Position());
}

void PuzzlePiece::Animate(engine::Vec3 position) {
  engine::Tween::KillTarget(Owner());
  // The time follows the distance to full size: from 0.8 it takes 0.2 s, from 1 none.
  engine::Tween::Scale(Rect(), {.to = engine::Vec3::One(), .duration = std::fabs(1 - Rect().localScale.x)});
  engine::Tween::PunchRotation(Rect(), {.punch = 15, .duration = 0.4f, .onComplete = [this] { StartMove(); }});
  // May be set after the tweens are created, since StartMove reads it only when the 0.4 s wobble
  // has ended.
  movePosition = position;
}

void PuzzlePiece::StartMove() {
  engine::Tween::KillTarget(Owner());
  engine::Tween::Move(Rect(), {.to = movePosition,
                               .duration = 2 / flyAwaySpeed,
                               .ease = engine::Ease::OutSine,
                               .onComplete = [this] { SetLayer(); }});
}

void PuzzlePiece::ResetPosition(engine::Vec2 lastPos, float scale) {
  engine::Tween::KillTarget(Owner());
  waitingScale = scale;
  // True from the start of the glide, so a change of the screen on the way also moves the piece to
  // its new place.
  atWaitingPlace_ = true;
  // A piece too large for its waiting place waits smaller; it grows back to full size when lifted.
  if (scale < 1)
    engine::Tween::ScaleXY(Rect(), {.to = {scale, scale}, .duration = 0.7f, .ease = engine::Ease::InOutCubic});
  if (pieceAnimation) pieceAnimation->StartMoving(Owner(), lastPos);
}

void PuzzlePiece::FollowWaitingPlace(engine::Vec2 place, float scale) {
  if (!atWaitingPlace_ || Held()) return;
  // The path belongs to the slot, so it is stopped only while it is moving this very piece.
  if (pieceAnimation && pieceAnimation->movable == &Owner()) pieceAnimation->Stop();
  engine::Tween::KillTarget(Owner());
  waitingScale = scale;
  Rect().localScale = {scale, scale, Rect().localScale.z};
  Rect().SetPosition({place, Rect().Position().z});
}

void PuzzlePiece::KeepUnderFinger() {
  if (!Held()) return;
  const engine::Vec2 at = UnderFinger(engine::Input::MousePosition());
  // A carried piece has its currentPos renewed too, at z 0; one that is only pressed keeps its z.
  if (isDrag) {
    currentPos = {at, 0};
    Rect().SetPosition(currentPos);
  } else {
    Rect().SetPosition({at, Rect().Position().z});
  }
}

void PuzzlePiece::Activate() {
  if (engine::Image* image = myImage()) image->raycastTarget = true;
  isPuzzleActive = true;
}

void PuzzlePiece::PutPuzzle(engine::Vec2 position) {
  if (audio::SoundsManager* sounds = Sounds()) sounds->PlaySound(audio::SoundsTitles::MixupCorrect1, false, 1, false);
  Owner().SetSiblingIndex(siblingsIndex);
  Position(position);
  isPuzzleActive = false;
  // Cleared here so that the pointer release ending this drag returns early in OnPointerUp and
  // starts no second scale tween.
  lifted_ = false;
  atWaitingPlace_ = false;
  engine::Tween::ScaleXY(Rect(), {.to = {1, 1}, .duration = 1.0f / 6, .ease = engine::Ease::InOutCubic});
}

void PuzzlePiece::MoveToCentre() {
  engine::Tween::LocalMove(Rect(), {.to = {0, 0, 0}, .duration = 1, .ease = engine::Ease::OutBack});
}

void PuzzlePiece::PunchPositionShuffle() {
  // A local position here, but a world one in Animate and StartMove: this push must not overlap a
  // flight to the slot. The whole chain takes 0.22 + 0.12 + 1 = 1.34 s.
  movePosition = Rect().LocalPosition();
  engine::Tween::LocalMove(Rect(), {.to = Rect().LocalPosition() - GetAnimatePoint(),
                                    .duration = 0.22f,
                                    .ease = engine::Ease::Linear,
                                    .onComplete = [this] { Punch(); }});
}

// When the message starts it directly, without the push before it, the piece goes to whatever
// movePosition last held.
void PuzzlePiece::Punch() {
  engine::Tween::LocalMove(
      Rect(), {.to = movePosition, .duration = 0.12f, .ease = engine::Ease::Linear, .onComplete = [this] { MoveToCentre(); }});
}

void PuzzlePiece::OnPointerDown(engine::PointerEventData& data) {
  if (!isPuzzleActive) return;
  lifted_ = true;
  Grab(data.position);  // before the lift swells it
  Owner().SetAsLastSibling();
  // Ends a shrink or settle still under way, which would work against the swell.
  engine::Tween::KillTarget(Owner());
  engine::Tween::ScaleXY(Rect(), {.to = {LIFT_SCALE, LIFT_SCALE}, .duration = LIFT_TIME, .ease = engine::Ease::OutBack});
  if (audio::SoundsManager* sounds = Sounds()) sounds->PlaySound(audio::SoundsTitles::PiecePick, false, 1, false);
}

void PuzzlePiece::OnBeginDrag(engine::PointerEventData& data) {
  puzzles::PuzzlePiece::OnBeginDrag(data);
  // Cleared at the drag and not at the press: a piece merely tapped still belongs to its waiting
  // place and follows it when the screen changes.
  if (isPuzzleActive) atWaitingPlace_ = false;  // the child takes it elsewhere
  if (!isPuzzleActive || !lifted_) return;
  // The core drag begin settles the piece to full size; a carried piece stays lifted.
  engine::Tween::KillTarget(Owner());
  engine::Tween::ScaleXY(Rect(), {.to = {LIFT_SCALE, LIFT_SCALE}, .duration = LIFT_TIME, .ease = engine::Ease::OutBack});
}

void PuzzlePiece::OnPointerUp(engine::PointerEventData&) {
  // A press that never became a drag gets no end of drag, so the hold taken by Grab is given up
  // here.
  if (!isDrag) LetGo();
  // Already false when the piece has snapped home, where PutPuzzle has started the scaling itself.
  if (!lifted_) return;
  lifted_ = false;
  if (!isPuzzleActive) return;
  engine::Tween::ScaleXY(Rect(), {.to = {1, 1}, .duration = LIFT_TIME * 2, .ease = engine::Ease::OutCubic});
}

namespace {
const engine::RunState::Keep dropOnPiecesPieceRunState{PuzzlePiece::completeCounter};
}  // namespace

}  // namespace puzzles::drop_on_pieces
