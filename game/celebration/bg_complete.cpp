#include "game/celebration/bg_complete.h"

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "game/shell/const.h"

namespace celebration {

void BgComplete::Start() {
  startSpeed = rotationsPerMinute;
  started_ = true;
  // A backdrop first shown by StartRotation starts in that same moment; hiding it now would swallow the
  // very first celebration.
  if (!startRequested_) Owner().SetActive(false);
}

void BgComplete::StartRotation() {
  startRequested_ = true;
  Owner().SetActive(true);
  if (!Owner().ActiveInHierarchy()) return;
  rotationCorutine = StartRoutine(RotationCorutine());
  if (animator) animator->SetEnabled(true);
}

void BgComplete::StopRotation(bool stopNow) {
  if (stopNow && salut) salut->SetActive(false);
  if (!rotationCorutine) return;
  StopRoutine(rotationCorutine);
  rotationCorutine = {};
  if (Owner().ActiveInHierarchy()) StartRoutine(StopRotationCorutine());
}

void BgComplete::OnDisable() {
  // Hidden from outside (the back button, the game view closing) its routines end where they are; the
  // next celebration must still start at the full rate.
  if (!started_) return;
  rotate = false;
  rotationsPerMinute = startSpeed;
  rotationCorutine = {};
  startRequested_ = false;
}

void BgComplete::Update() {
  if (!rotate || !salut) return;
  salut->Rect().localEulerAngles.z += rotationsPerMinute * 6 * engine::Time::DeltaTime();
}

engine::Routine BgComplete::RotationCorutine() {
  if (salut && !salut->ActiveSelf()) salut->SetActive(true);
  rotate = true;
  if (animator) animator->SetTrigger(shell::Const::START_ROTATION);
  if (time <= 0) co_return;
  co_await engine::Wait(time);
  StartRoutine(StopRotationCorutine());
  rotationCorutine = {};
}

engine::Routine BgComplete::StopRotationCorutine() {
  if (animator) animator->SetTrigger(shell::Const::STOP_ROTATION);
  while (rotationsPerMinute > 0) {
    rotationsPerMinute -= stopValue;
    co_await engine::Wait(0.1f);
  }
  rotate = false;
  rotationsPerMinute = startSpeed;
  startRequested_ = false;
  if (animator) animator->SetEnabled(false);
  Owner().SetActive(false);
}

}  // namespace celebration
