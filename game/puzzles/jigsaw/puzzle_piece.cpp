/*
 * Moves one jigsaw piece through its time on the board, on top of the shared base class: Awake
 * records the home position, OnEnable puts the piece back there, StartMove sends it to its slot,
 * the pointer handlers swell and settle it, and PutPuzzle locks it in place. The press state lives
 * in lifted_, carried_ and restScale_, which OnPointerDown sets and OnPointerUp reads. Two kinds
 * of tween run side by side: those that KillTarget on the owner stops, and the independent flight
 * in _moveTweener, which is stopped through its own handle.
 */
#include "game/puzzles/jigsaw/puzzle_piece.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "game/audio/sounds_titles.h"
#include "game/shell/global_di_handler.h"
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
  // A startPos of exactly zero counts as not recorded, and the piece is then left where it stands.
  if (!(startPos == engine::Vec3{})) rect.SetLocalPosition(startPos);
}

void PuzzlePiece::OnDisable() {
  engine::Tween::KillTarget(Owner());
  // The flags go together with the tweens, so a release that arrives after the piece was hidden in
  // mid-press starts no settle.
  lifted_ = carried_ = false;
}

audio::SoundsManager* PuzzlePiece::Sounds() {
  shell::GlobalDIHandler::Resolve(soundsManager_);
  return soundsManager_.Get();
}

void PuzzlePiece::OnPointerDown(engine::PointerEventData& data) {
  if (!isPuzzleActive || !pieceImage || !pieceImage->raycastTarget) return;
  lifted_ = true;
  Grab(data.position);  // before the lift swells it
  carried_ = false;
  // Read before the swell starts, so that a release can return to it: a piece resting at 0.5
  // swells to 0.54 and settles back to 0.5.
  restScale_ = Rect().localScale.x;
  Owner().SetAsLastSibling();
  engine::Tween::KillTarget(Owner());  // not the flight to the slot, which is independent
  engine::Tween::ScaleXY(Rect(), {.to = {restScale_ * LIFT_SCALE, restScale_ * LIFT_SCALE},
                                  .duration = LIFT_TIME,
                                  .ease = engine::Ease::OutBack});
  if (audio::SoundsManager* sounds = Sounds()) sounds->PlaySound(audio::SoundsTitles::PiecePick, false, 1, false);
}

void PuzzlePiece::OnBeginDrag(engine::PointerEventData& data) {
  puzzles::PuzzlePiece::OnBeginDrag(data);
  if (!isPuzzleActive || !lifted_) return;
  // The core drag begin grows the piece to full size; a carried piece stays lifted above it.
  carried_ = true;
  engine::Tween::KillTarget(Owner());
  engine::Tween::ScaleXY(Rect(), {.to = {LIFT_SCALE, LIFT_SCALE}, .duration = LIFT_TIME * 2, .ease = engine::Ease::OutBack});
}

void PuzzlePiece::OnPointerUp(engine::PointerEventData&) {
  // The press took hold of the piece with Grab; when no drag followed, the hold is given up here.
  if (!isDrag) LetGo();
  // PutPuzzle clears lifted_, so a release that comes after the snap home stops here and does not
  // disturb the pulse.
  if (!lifted_) return;
  lifted_ = false;
  if (!isPuzzleActive) return;
  const float rest = carried_ ? 1 : restScale_;
  engine::Tween::ScaleXY(Rect(), {.to = {rest, rest}, .duration = LIFT_TIME * 2, .ease = engine::Ease::OutCubic});
}

void PuzzlePiece::ActivateImage(bool active) {
  if (pieceImage) pieceImage->raycastTarget = active;
}

// The tweens are created together and staggered by their delays: the swell to 1.1 ends at 0.5 s,
// the shrink then runs until 2 s, and the flight leaves as the shrink begins. The second rotation
// waits for exactly the length of the first, so the two never pull against each other.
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

bool PuzzlePiece::WaitsForSlot() const {
  // The flight goes on through a drag, so a piece in the hand must be ruled out here, or its
  // flight would still make it count as waiting.
  return (_moveTweener.IsActive() && !isDrag) || puzzles::PuzzlePiece::WaitsForSlot();
}

void PuzzlePiece::FollowSlot(engine::Vec3 slot) {
  if (!_moveTweener.IsActive()) {
    puzzles::PuzzlePiece::FollowSlot(slot);
    return;
  }
  // The running flight is replaced by one of 0.5 s without a delay, so a piece still in its
  // opening wait leaves at once.
  movePosition = {ClampedOnScreen(slot.xy()), slot.z};
  _moveTweener.Kill();
  _moveTweener = engine::Tween::Move(Rect(), {.to = movePosition,
                                              .duration = 0.5f,
                                              .ease = engine::Ease::OutBack,
                                              .independent = true,
                                              .onComplete = [this] { _moveTweener = {}; }});
}

void PuzzlePiece::PutPuzzle(engine::Vec2 position) {
  Position(position);
  isPuzzleActive = false;
  lifted_ = false;
  engine::UiRect& rect = Rect();
  engine::Tween::KillTarget(Owner());  // a lift's settle would fight the pulse
  using engine::Ease;
  engine::Tween::Rotate(rect, {.to = 0, .duration = 0.1f});
  engine::Tween::ScaleXY(rect, {.to = {1.02f, 1.02f}, .duration = 1.0f / 3, .ease = Ease::InOutCubic});
  // The second half starts as the first ends, at 1/3 s, and SetLayer follows at 2/3 s, when the
  // pulse is over.
  engine::Tween::ScaleXY(rect, {.to = {1, 1},
                                .duration = 1.0f / 3,
                                .delay = 1.0f / 3,
                                .ease = Ease::InOutCubic,
                                .onComplete = [this] { SetLayer(); }});
}

}  // namespace puzzles::jigsaw
