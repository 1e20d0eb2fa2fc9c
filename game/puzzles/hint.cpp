#include "game/puzzles/hint.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/motion/tween.h"
#include "engine/platform/prefs.h"
#include "engine/ui/input.h"
#include "game/shell/const.h"

namespace puzzles {

namespace {

// `from` moved towards `to` by at most `step`, never past it.
engine::Vec3 MoveTowards(engine::Vec3 from, engine::Vec3 to, float step) {
  engine::Vec3 d = to - from;
  float length = d.Length();
  if (length <= step || length == 0) return to;
  return from + d * (step / length);
}

}  // namespace

std::string Hint::SaveKey() const {
  return std::string(shell::GameTypeName(currentGame)) + std::string(shell::Const::HintSave);
}

bool Hint::KeyExists() const { return engine::Prefs::HasKey(SaveKey()); }

void Hint::Awake() {
  Instance = this;
  if (!myImage) myImage = GetComponent<engine::Image>();
  if (myImage) myImage->SetEnabled(false);
}

void Hint::OnEnable() { Instance = this; }

void Hint::OnDisable() {
  // The routines end with the object; only the records are left to clear.
  hintCorutine = {};
  waitCorutine = {};
}

void Hint::UpdateColor(float val) {
  if (!myImage) return;
  myImage->color.a = val;
}

bool Hint::Idle() const { return !KeyExists() && !Running(hintCorutine) && !Running(waitCorutine); }

void Hint::StartHint(engine::Ref<engine::SceneObject> from, engine::Vec3 to) {
  if (!Idle()) return;
  toFrame = nullptr;
  toPos = to;
  Show(from);
}

void Hint::StartHint(engine::Ref<engine::SceneObject> from, engine::Ref<engine::SceneObject> frame, engine::Vec2 to) {
  if (!Idle()) return;
  toFrame = frame;
  toLocal = to;
  toPos = {};
  Destination();
  Show(from);
}

void Hint::Show(engine::Ref<engine::SceneObject> from) {
  fromPos = from;
  Owner().SetActive(true);
  if (!Owner().ActiveInHierarchy()) return;
  hintCorutine = StartRoutine(HintRoutine());
}

engine::Vec3 Hint::Destination() {
  if (toFrame) toPos = {toFrame->Rect().WorldMatrix().Apply(toLocal), toPos.z};
  return toPos;
}

engine::Routine Hint::HintRoutine() {
  engine::UiRect& rect = Rect();
  if (fromPos) rect.SetPosition(fromPos->Rect().Position());
  Owner().SetAsLastSibling();
  if (myImage) myImage->color = Transparent;
  co_await engine::NextFrame();

  if (myImage) myImage->SetEnabled(true);
  engine::Tween::Float({.start = 0.0f, .to = 1.0f, .duration = fadeTime, .onValue = [this](float v) { UpdateColor(v); }},
                       this);
  while (true) {
    if (!Owner().ActiveInHierarchy()) co_return;
    // Forward trip: straight to the target at the speed that takes `time` seconds.
    float speed = engine::Vec3::Distance(rect.Position(), Destination()) / time;
    engine::Tween::Rotate(rect, {.to = targetRot, .duration = time, .ease = engine::Ease::OutQuint});
    while (engine::Vec3::Distance(rect.Position(), Destination()) > minDistance) {
      rect.SetPosition(MoveTowards(rect.Position(), toPos, speed * engine::Time::DeltaTime()));
      co_await engine::NextFrame();
    }
    // Return trip: back to the piece wherever it is now, never slower than half the remaining way a second.
    engine::Tween::KillTarget(rect.Owner());
    engine::Tween::Rotate(rect, {.to = startRot, .duration = time, .ease = engine::Ease::InOutCubic});
    auto back = [this, &rect] { return fromPos ? fromPos->Rect().Position() : rect.Position(); };
    speed = engine::Vec3::Distance(rect.Position(), back()) / time;
    while (engine::Vec3::Distance(rect.Position(), back()) > minDistance) {
      float left = engine::Vec3::Distance(rect.Position(), back());
      if (speed < left / 2) speed = left / 2;
      rect.SetPosition(MoveTowards(rect.Position(), back(), speed * engine::Time::DeltaTime()));
      co_await engine::NextFrame();
    }
    co_await engine::NextFrame();
  }
}

void Hint::StopHint() {
  if (KeyExists()) return;
  if (hintCorutine) StopRoutine(hintCorutine);
  if (waitCorutine) StopRoutine(waitCorutine);
  hintCorutine = {};
  waitCorutine = {};
  if (myImage) myImage->SetEnabled(false);
  // Only the hand's own fade and turns: other screens' animations (the menu's idle wobble) must live on.
  engine::Tween::KillTarget(Owner());
  if (Owner().ActiveInHierarchy()) waitCorutine = StartRoutine(WaitRoutine());
}

engine::Routine Hint::WaitRoutine() {
  // The release may be the one in this very frame (a snap on letting go).
  while (!engine::Input::GetMouseButtonUp(0)) co_await engine::NextFrame();
  co_await engine::WaitRealtime(TimeToNextHint);
  hintCorutine = StartRoutine(HintRoutine());
}

void Hint::NotShowAgain() {
  if (!KeyExists()) {
    StopHint();
    if (hintCorutine) StopRoutine(hintCorutine);
    if (waitCorutine) StopRoutine(waitCorutine);
    hintCorutine = {};
    waitCorutine = {};
  }
  if (!engine::Prefs::SetInt(SaveKey(), 1)) engine::Log::Error("Hint: could not keep {}", SaveKey());
}

}  // namespace puzzles
