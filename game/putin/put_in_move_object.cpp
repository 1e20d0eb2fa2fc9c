/*
 * Takes the picture object through a turn. Initialize hides it at the start place and starts the
 * rise, OnAnimationEnded opens it to touch, Update carries it under the pointer and raises
 * OnDragging, and PutImage plays the landing, whose callback lets the board begin the next turn.
 * The image's raycastTarget is the gate for touches, while isAnimate marks the landing. Tweens on
 * the object outlive the call that made them, so Initialize, a press, a drop and disabling each
 * kill the running ones first.
 */
#include "game/putin/put_in_move_object.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/gfx/flash_effect.h"
#include "engine/motion/tween.h"
#include "engine/ui/input.h"
#include "game/audio/sounds_titles.h"
#include "game/putin/put_in_board.h"
#include "game/save/warn_once.h"
#include "game/shell/config.h"
#include "game/shell/const.h"
#include "game/shell/game_bus.h"
#include "game/shell/global_di_handler.h"
#include "game/shell/yielders.h"
#include "game/ui/metrics/screen_metrics.h"

namespace putin {

using engine::Ease;
using engine::Tween;

void PutInMoveObject::Awake() {
  MovebleItem::Awake();
  if (!image) image = GetComponent<engine::Image>();
  startPosition = Rect().anchoredPosition;
  currentPos = Rect().Position();
  shell::GameBus::DropObjectEvent.AddListener(*this, [this] { DropObject(); });
}

void PutInMoveObject::Start() {
  // Kept from the first start, so that SetNativeSize on later pictures does not change the
  // distances the board measures by.
  size_ = Rect().Size();
  started_ = true;
}

void PutInMoveObject::OnEnable() {
  if (image) image->SetEnabled(false);
  SetTouchable(false);
  isDrag = pressed_ = false;
}

void PutInMoveObject::OnDisable() {
  Tween::KillTarget(Owner());
  isDrag = pressed_ = false;
  ShowShadow(false);
}

void PutInMoveObject::ShowShadow(bool show) {
  if (!shadow) return;
  if (show && image) shadow->sprite = image->sprite;
  shadow->SetEnabled(show);
  // Placed at once, so the shadow does not appear where the last lift left it.
  if (show) FollowWithShadow();
}

void PutInMoveObject::FollowWithShadow() {
  if (!shadow || !shadow->Enabled()) return;
  engine::UiRect& s = shadow->Rect();
  const engine::UiRect& r = Rect();
  const float f = ui::ScreenMetrics::MainCanvasScaleFactor > 0 ? ui::ScreenMetrics::MainCanvasScaleFactor : 1;
  s.sizeDelta = r.Size();
  s.localScale = r.localScale;
  s.localEulerAngles = r.localEulerAngles;
  // The drop is in layout units: 16 at a canvas scale of 2 puts the shadow 32 pixels lower.
  s.SetPosition(r.Position() + engine::Vec3{0, -ShadowDrop * f, 0});
}

audio::SoundsManager* PutInMoveObject::Sounds() {
  shell::GlobalDIHandler::Resolve(soundsManager);
  return soundsManager.Get();
}

float PutInMoveObject::WorldWidth() const {
  const float width = started_ ? size_.x : Rect().Size().x;
  const engine::SceneObject* parent = Owner().Parent();
  // A layout width of 200 under a parent scale of 1.5 gives 300; the object's own scale stays out,
  // so lifting it does not widen the board's reach.
  return width * (parent ? parent->Rect().LossyScale().x : 1);
}

bool PutInMoveObject::Touchable() const { return image && image->Enabled() && image->raycastTarget; }

void PutInMoveObject::SetTouchable(bool touchable) {
  if (image) image->raycastTarget = touchable;
}

void PutInMoveObject::SetIntensity(float value) {
  if (image && image->material) image->material->SetFloat(engine::FlashEffect::kIntensity, value);
}

void PutInMoveObject::DropObject() {
  SetTouchable(false);
  // On a put this runs inside Update's OnDragging call, with the finger still down: clearing
  // isDrag here stops the next Update from pulling the object off its target.
  isDrag = pressed_ = false;
  ShowShadow(false);
  Tween::KillTarget(Owner());  // the lift must not fight the landing
}

void PutInMoveObject::Initialize(std::shared_ptr<engine::Sprite> sprite) {
  if (image) {
    image->sprite = std::move(sprite);
    image->SetNativeSize();
  }
  SetIntensity(0);
  isAnimate = false;
  // Every object rises to the start place and takes no touch until it is up, whatever the last one did.
  Tween::KillTarget(Owner());
  SetTouchable(false);
  isDrag = pressed_ = false;
  ShowShadow(false);
  Rect().localEulerAngles = {};
  PutOnStart();
  atStart_ = true;
  StartRoutine(EnableImage());
  StartRoutine(ShowAnimation());
  if (image) image->SetEnabled(false);
  if (audio::SoundsManager* sounds = Sounds()) sounds->PlaySound(audio::SoundsTitles::MatchemShow);
}

// Whatever its name says, this keeps the picture hidden one frame on; ShowAnimation is what shows
// it, after 0.2 s.
engine::Routine PutInMoveObject::EnableImage() {
  co_await engine::NextFrame();
  if (image) image->SetEnabled(false);
  Rect().localScale = shell::Const::TargetScale;
}

engine::Routine PutInMoveObject::ShowAnimation() {
  if (image) image->SetEnabled(false);
  co_await shell::Yielders::Get(0.2f);
  if (image) image->SetEnabled(true);
  engine::UiRect& rect = Rect();
  rect.localScale = {0.7f, 1, 1};
  Tween::Scale(rect, {.to = {1, 1, 1}, .duration = 0.5f, .delay = 0.7f, .ease = Ease::OutBack});
  // The swing is a chain: it leans to -15 from 1.2 s to 1.45 s, to 15 by 1.95 s and is upright at
  // 2.2 s. The rise below ends at 1.0 s, so the object can be touched before it swings, and a
  // press then cuts the swing short.
  Tween::Rotate(rect, {.to = -15, .duration = 0.25f, .delay = 1.2f, .onComplete = [this] {
                         Tween::Rotate(Rect(), {.to = 15, .duration = 0.5f, .onComplete = [this] {
                                                  Tween::Rotate(Rect(), {.to = 0, .duration = 0.25f});
                                                }});
                       }});
  Tween::Scale(rect, {.to = {1, 1.2f, 1}, .duration = 0.5f, .delay = 1.0f, .onComplete = [this] {
                        Tween::Scale(Rect(), {.to = {1, 1, 1}, .duration = 0.5f});
                      }});
  // A relative move played from its offset: the object starts 1000 units below its place and ends
  // on it, so PutOnStart must have run before.
  Tween::AnchorMove(
      rect,
      {.to = {0, -1000}, .duration = 1.0f, .ease = Ease::OutBack, .relative = true, .from = true, .onComplete = [this] {
         OnAnimationEnded();
       }});
}

void PutInMoveObject::OnAnimationEnded() {
  // The rise ends where the start place was when it began; a resize since has moved the place.
  if (atStart_) PutOnStart();
  SetTouchable(true);
  if (board) board->ShowHint();
}

void PutInMoveObject::StopAnimation() {
  Tween::KillTarget(Owner());
  Rect().localEulerAngles = {};
  Rect().localScale = {1, 1, 1};
}

engine::Routine PutInMoveObject::PutObjectAnimation(std::function<void()> onPutAnimationComplete) {
  isAnimate = true;
  auto config = shell::Config::Instance();
  const engine::Curve* curve = config ? &config->PutPuzzleCurve() : nullptr;
  if (!curve || curve->Length() == 0) {
    // An empty curve is 0 everywhere: the object would shrink to nothing as it lands.
    save::WarnOnce("config: putPuzzleCurve is empty; the put-in landing keeps scale 1");
    curve = nullptr;
  }
  float t = 0;
  // t counts seconds, so the landing lasts about one: at t = 0.25 the flash is at 0.75 and the
  // scale follows the curve's value there. The last step may jump past 1 without being drawn,
  // hence the flash is set to 0 after the loop.
  do {
    SetIntensity(1 - t);
    const float k = curve ? curve->Evaluate(t) : 1;
    Rect().localScale = shell::Const::TargetScale * k;
    t += engine::Time::DeltaTime();
    co_await engine::NextFrame();
  } while (t <= 1);
  SetIntensity(0);
  if (onPutAnimationComplete) onPutAnimationComplete();
  // The callback may already have started the next turn through Initialize; hiding now does no
  // harm to it, as the new picture is shown only 0.2 s later.
  if (image) image->SetEnabled(false);
}

void PutInMoveObject::PutImage(std::function<void()> onPutAnimationComplete) {
  StartRoutine(PutObjectAnimation(std::move(onPutAnimationComplete)));
}

void PutInMoveObject::PutOnStart() {
  if (startPlace) {
    Rect().SetPosition(startPlace->Rect().Position());
  } else {
    Rect().anchoredPosition = startPosition;
  }
  currentPos = Rect().Position();
}

void PutInMoveObject::OnPointerDown(engine::PointerEventData&) {
  if (!Touchable() || isAnimate) return;
  // The answer to a touch comes at once, before any move: the object lifts with a soft sound.
  pressed_ = true;
  pressOffset_ = engine::Input::MousePosition() - Rect().Position().xy();
  StopAnimation();
  Tween::Scale(Rect(), {.to = {LiftScale, LiftScale, 1}, .duration = 0.12f, .ease = Ease::OutBack});
  ShowShadow(true);
  if (audio::SoundsManager* sounds = Sounds()) sounds->PlaySound(audio::SoundsTitles::PiecePick);
}

void PutInMoveObject::OnPointerUp(engine::PointerEventData&) {
  // A put clears pressed_ through DropObject, so letting go after the snap starts no scale tween
  // against the landing.
  if (!pressed_) return;
  pressed_ = false;
  ShowShadow(false);
  if (isAnimate) return;
  Tween::Scale(Rect(), {.to = {1, 1, 1}, .duration = 0.15f, .ease = Ease::OutBack});
}

void PutInMoveObject::OnBeginDrag(engine::PointerEventData& data) {
  if (!Touchable()) return;
  if (isAnimate) StopAnimation();
  isDrag = true;
  atStart_ = false;
  // Measured from where the finger went down, so the object stays under the spot it was grabbed by
  // and does not trail by the distance the finger moved before the drag was recognised.
  dragOffset = data.pressPosition - Rect().Position().xy();
}

// Empty because Update moves the object, reading the pointer itself.
void PutInMoveObject::OnDrag(engine::PointerEventData&) {}

void PutInMoveObject::OnEndDrag(engine::PointerEventData&) { isDrag = false; }

void PutInMoveObject::LateUpdate() { FollowWithShadow(); }

engine::Vec2 PutInMoveObject::OnScreen(engine::Vec2 wanted) const {
  const engine::UiRect& r = Rect();
  const engine::Vec2 rectSize = r.Size();
  const engine::Vec3 lossy = r.LossyScale();
  const float f = ui::ScreenMetrics::MainCanvasScaleFactor > 0 ? ui::ScreenMetrics::MainCanvasScaleFactor : 1;
  // The lossy scale includes the lift, so the larger, lifted size is kept on screen; with parents
  // and canvas factor both at 2, 2.24 becomes 1.12.
  const engine::Vec2 scale{lossy.x / f, lossy.y / f};
  return GetCurrentPosInMainRegion(wanted, rectSize.x, rectSize.y, r.pivot.x, r.pivot.y, scale);
}

void PutInMoveObject::FollowScreen() {
  if (!Owner().ActiveInHierarchy() || isAnimate) return;
  if (isDrag || pressed_) {
    const engine::Vec2 pointer = engine::Input::MousePosition();
    // Until a drag is recognised dragOffset still belongs to an earlier one, so a mere press uses
    // its own offset.
    currentPos = {OnScreen(pointer - (isDrag ? dragOffset : pressOffset_)), 0};
    Rect().SetPosition(currentPos);
  } else if (atStart_ && Touchable()) {
    PutOnStart();  // (a rising object goes there when its rise ends)
  } else {
    KeepInScreen();
  }
}

void PutInMoveObject::Update() {
  if (!isDrag || !engine::Input::GetMouseButton(0)) return;
  // Grabbed at (500, 300) with the object at (480, 310), the offset is (20, -10); a pointer at
  // (600, 400) then asks for (580, 410).
  currentPos = {OnScreen(engine::Input::MousePosition() - dragOffset), 0};
  Rect().SetPosition(currentPos);
  // Comes last because a listener may snap the object onto its target, and a later move here would
  // undo that. It is raised in every frame of a held drag, even when the pointer rests.
  OnDragging.Invoke(Rect().Position().xy());
}

}  // namespace putin
