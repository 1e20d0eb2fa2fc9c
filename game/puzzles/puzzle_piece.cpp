#include "game/puzzles/puzzle_piece.h"

#include <cmath>
#include <string>

#include "engine/core/run_state.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/motion/tween.h"
#include "game/puzzles/sprite_outline.h"

namespace puzzles {

namespace {
/// Seconds of the scale back to full size: twice the way still to go (0.6 s from 0.7).
float BackToFullSizeTime(const engine::UiRect& rect) { return 2 * std::fabs(1 - rect.localScale.x); }
}  // namespace

void PuzzlePiece::Awake() {
  MovebleItem::Awake();
  if (!spriteOutline) spriteOutline = GetComponent<SpriteOutline>();
  OnMessage(std::string(START_MOVE), [this] { StartMove(); });
  OnMessage(std::string(MOVE_TO_CENTRE), [this] { MoveToCentre(); });
  OnMessage(std::string(SET_LAYER), [this] { SetLayer(); });
}

engine::Image* PuzzlePiece::myImage() {
  if (!myImage_) myImage_ = GetComponent<engine::Image>();
  return myImage_.Get();
}

void PuzzlePiece::EnableOutline() { StartRoutine(OutlineRoutine()); }

engine::Routine PuzzlePiece::OutlineRoutine() {
  IncreaseWidth();
  if (spriteOutline) {
    spriteOutline->InitShader();
    Rect().localScale = engine::Vec3::One();
  }
  float t = 0;
  while (true) {
    const float before = t;
    t += engine::Time::DeltaTime();
    if (spriteOutline) spriteOutline->UpdateOutline(t + 0.5f, engine::Color::White(), t);
    co_await engine::NextFrame();
    if (!(before < 0.5f)) break;
  }
}

void PuzzlePiece::IncreaseWidth() {
  // The same pieces serve level after level (Jigsaw): widen once, not once more per level.
  if (widthIncreased_) return;
  widthIncreased_ = true;
  Rect().SetSizeWithCurrentAnchors(0, Rect().Size().x + widthDelta);
}

engine::Vec3 PuzzlePiece::GetAnimatePoint() const { return (engine::Vec3{} - Rect().LocalPosition()) * animatePointMult; }

void PuzzlePiece::SetLayer() {
  Owner().SetAsFirstSibling();
  if (BG) BG->SetAsFirstSibling();
}

void PuzzlePiece::Animate(engine::Vec3 position) {
  engine::Tween::KillTarget(Owner());
  engine::Tween::Scale(Rect(), {.to = engine::Vec3::One(), .duration = BackToFullSizeTime(Rect())});
  engine::Tween::PunchRotation(Rect(), {.punch = 15, .duration = 0.5f, .onComplete = [this] { StartMove(); }});
  movePosition = position;
}

void PuzzlePiece::MoveToCentre() {
  engine::Tween::LocalMove(Rect(), {.to = {0, 0, 0}, .duration = 0.12f, .ease = engine::Ease::Linear});
}

void PuzzlePiece::StartMove() {
  using engine::Ease;
  engine::Tween::KillTarget(Owner());
  engine::Tween::Rotate(Rect(), {.to = startAnimRot, .duration = START_ROTATE_TIME, .ease = Ease::InOutBack});
  engine::Tween::Rotate(Rect(), {.to = 0, .duration = START_ROTATE_TIME, .delay = 1, .ease = Ease::InOutBack});
  engine::Tween::ScaleXY(Rect(), {.to = {1.1f, 1.1f}, .duration = 0.5f, .ease = Ease::InOutBack});
  engine::Tween::ScaleXY(Rect(), {.to = {MIN_SCALE, MIN_SCALE}, .duration = 1.5f, .delay = 0.5f, .ease = Ease::InOutBack});
  engine::Tween::Move(Rect(), {.to = movePosition, .duration = START_ANIM_TIME, .delay = 0.5f, .ease = Ease::InOutBack});
}

void PuzzlePiece::Move(engine::Vec3 newPosition, engine::Ref<engine::SceneObject> rect) {
  movePosition = newPosition;
  targetRect = rect;
  StartMove();
}

void PuzzlePiece::PutPuzzle(engine::Vec2 position) {
  Position(position);
  isPuzzleActive = false;
}

void PuzzlePiece::OnBeginDrag(engine::PointerEventData& data) {
  Rect().localEulerAngles = {};
  if (!isPuzzleActive) return;
  isDrag = true;
  // The point the finger went down on is held, not the one under it when the drag was recognised a
  // threshold later: the piece would trail the finger by that much all the way.
  if (!holding_) Grab(data.pressPosition);
  finger_ = data.position;
  Owner().SetAsLastSibling();
  engine::Tween::KillTarget(Owner());
  engine::Tween::Scale(Rect(), {.to = engine::Vec3::One(), .duration = BackToFullSizeTime(Rect())});
}

void PuzzlePiece::OnDrag(engine::PointerEventData& data) {
  if (!isPuzzleActive) return;
  finger_ = data.position;
  currentPos = {UnderFinger(finger_), 0};
  OnPieceDrag.Invoke(*this);
}

void PuzzlePiece::Grab(engine::Vec2 pointer) {
  holding_ = true;
  const engine::Vec3 scale = Rect().LossyScale();
  const engine::Vec2 offset = pointer - Rect().Position().xy();
  // A piece shrunk to nothing is held by its pivot.
  held_ = {std::fabs(scale.x) > 1e-4f ? offset.x / scale.x : 0, std::fabs(scale.y) > 1e-4f ? offset.y / scale.y : 0};
  dragOffset = {offset, 0};
}

engine::Vec2 PuzzlePiece::UnderFinger(engine::Vec2 pointer) {
  const engine::Vec3 scale = Rect().LossyScale();
  dragOffset = {held_.x * scale.x, held_.y * scale.y, 0};
  return ClampedOnScreen(pointer - dragOffset.xy());
}

engine::Vec2 PuzzlePiece::ClampedOnScreen(engine::Vec2 wanted) const {
  const engine::UiRect& r = Rect();
  const engine::Vec2 size = r.Size();
  const float parentScale = Owner().Parent() ? Owner().Parent()->Rect().localScale.x : 1;
  const engine::Vec2 scale{r.localScale.x * parentScale, r.localScale.y * parentScale};
  return GetCurrentPosInMainRegion(wanted, size.x, size.y, r.pivot.x, r.pivot.y, scale);
}

void PuzzlePiece::KeepInScreen() {
  if (!Owner().ActiveInHierarchy() || !InPlay()) return;
  if (isDrag) {
    currentPos = {ClampedOnScreen(currentPos.xy()), 0};
    return;
  }
  // Clamped as a drag is; a piece resting where it was sent rests where it is put now.
  const bool resting = WaitsForSlot();
  const engine::Vec3 at = Rect().Position();
  const engine::Vec3 kept{ClampedOnScreen(at.xy()), at.z};
  if (kept == at) return;
  Rect().SetPosition(kept);
  if (resting) movePosition = kept;
}

bool PuzzlePiece::WaitsForSlot() const {
  if (!isPuzzleActive || isDrag) return false;
  const engine::Vec3 at = Rect().Position();
  return std::fabs(at.x - movePosition.x) < 1 && std::fabs(at.y - movePosition.y) < 1;
}

void PuzzlePiece::FollowSlot(engine::Vec3 slot) {
  movePosition = {ClampedOnScreen(slot.xy()), slot.z};
  Rect().SetPosition(movePosition);
}

void PuzzlePiece::OnEndDrag(engine::PointerEventData&) {
  if (isPuzzleActive && OnPieceDragEnd.ListenerCount() > 0) OnPieceDragEnd.Invoke(*this);
  isDrag = false;
  LetGo();
}

void PuzzlePiece::Update() {
  if (isDrag && isPuzzleActive) Rect().SetPosition(currentPos);
}

void PuzzlePiece::LateUpdate() {
  if (!isDrag || !isPuzzleActive) return;
  // Update put it at currentPos; anything else means a flight of its own carries it.
  if (engine::Vec3::Distance(Rect().Position(), currentPos) > 1e-3f) return;
  currentPos = {UnderFinger(finger_), 0};
  Rect().SetPosition(currentPos);
}

namespace {
// Counters and flags that live for the whole run; tests put them back between cases.
const engine::RunState::Keep puzzlePieceRunState{PuzzlePiece::MIN_SCALE};
}  // namespace

}  // namespace puzzles
