/*
 * Plays one slot's level as chains of tweens on its own rectangle. Awake records where the slot
 * rests, so it has to run before Initialize, which returns there, dims the picture and starts the
 * drop-in routine. The last move of that routine reports back through onAnimationEnded.
 * WrongChoice and Complete later turn or move the same rectangle, so a new level first has to
 * clear whatever is still running.
 */
#include "game/putin/put_in_target.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/run_state.h"
#include "engine/core/scene_object.h"
#include "engine/motion/tween.h"
#include "game/audio/sounds_titles.h"
#include "game/shell/config.h"
#include "game/shell/global_di_handler.h"
#include "game/shell/yielders.h"

namespace putin {

using engine::Ease;
using engine::Tween;

void PutInTarget::Awake() {
  if (!image) image = GetComponent<engine::Image>();
  shell::GlobalDIHandler::Resolve(soundsManager);
  // Read before any tween has moved the target: Initialize puts it back to these two values at
  // each new level.
  homeLocal_ = Rect().LocalPosition();
  homeScale_ = Rect().localScale;
}

void PutInTarget::OnDisable() { Tween::KillTarget(Owner()); }

void PutInTarget::IsComplete(bool complete) {
  // The flag is stored before the picture test, so it stays right for a target without an image.
  isComplete_ = complete;
  if (!Picture()) return;
  if (complete) {
    Picture()->color = engine::Color::White();
  } else {
    auto config = shell::Config::Instance();
    // Without a configuration an empty slot is white as well, and only isComplete_ tells it from a
    // filled one.
    Picture()->color = config ? config->InActiveColor() : engine::Color::White();
  }
}

std::shared_ptr<engine::Sprite> PutInTarget::Sprite() const { return Picture() ? Picture()->sprite : nullptr; }

void PutInTarget::Initialize(std::shared_ptr<engine::Sprite> sprite, std::function<void()> onEnded) {
  // A level left halfway (back button) or ended by the hop leaves the target anywhere: start from home.
  Tween::KillTarget(Owner());
  // A drop-in still waiting for its delay would otherwise wake up later and start a second set of
  // tweens over the new one.
  StopAllRoutines();
  Rect().SetLocalPosition(homeLocal_);
  Rect().localEulerAngles = {};
  Rect().localScale = homeScale_;
  block = false;

  IsComplete(false);
  if (Picture()) {
    Picture()->sprite = std::move(sprite);
    // Has to follow the sprite change, as the size is taken from the sprite now set.
    Picture()->SetNativeSize();
  }
  onAnimationEnded = std::move(onEnded);
  StartRoutine(ShowAnimation());
}

engine::Routine PutInTarget::ShowAnimation() {
  // Hidden during the delay, or the picture would be seen at its resting place before it drops in.
  Hide();
  co_await shell::Yielders::Get(animationDelay);
  Show();
  engine::UiRect& rect = Rect();
  // Starts at 70% width. The stretch runs from 0.8 s to 1.3 s, so it spans the landing of the 1.2
  // s move below.
  rect.localScale = {0.7f, 1, 1};
  Tween::Scale(rect, {.to = {1, 1, 1}, .duration = 0.5f, .delay = 0.8f, .ease = Ease::OutBack});
  // With from and relative set, {0, 1000} is the offset the move starts at, not where it goes: it
  // ends on the home position that Initialize restored.
  Tween::AnchorMove(
      rect,
      {.to = {0, 1000}, .duration = 1.2f, .ease = Ease::OutBack, .relative = true, .from = true, .onComplete = [this] {
         AnimationEnd();
       }});
}

void PutInTarget::AnimationEnd() {
  // The callback runs first, so any rotation or scale it gives this target is overwritten by the
  // next two lines.
  if (onAnimationEnded) onAnimationEnded();
  Rect().localEulerAngles = {};
  Rect().localScale = {1, 1, 1};
}

void PutInTarget::Show() {
  if (Picture()) Picture()->SetEnabled(true);
}

void PutInTarget::Hide() {
  if (Picture()) Picture()->SetEnabled(false);
}

void PutInTarget::WrongChoice() {
  // Recorded ahead of the block test, so DisableAnim returns to the latest hover even when that
  // one played no wobble.
  startWrongPos = Rect().Position();
  if (block) return;
  engine::UiRect& rect = Rect();
  // Swings 15 degrees out in 0.1 s, 30 across in 0.2 s and 15 back in 0.1 s: the same average
  // speed throughout, 0.4 s in all.
  Tween::Rotate(rect, {.to = -15, .duration = 0.1f, .onComplete = [this] {
                         Tween::Rotate(Rect(), {.to = 15, .duration = 0.2f, .onComplete = [this] {
                                                  Tween::Rotate(Rect(), {.to = 0, .duration = 0.1f});
                                                }});
                       }});
  // Set at once and not when the wobble ends, so hovers during the wobble cannot start a second
  // chain.
  block = true;
  WrongSound();
}

void PutInTarget::WrongSound() {
  static constexpr std::string_view sounds[3] = {audio::SoundsTitles::MatchemInCorrect1,
                                                 audio::SoundsTitles::MatchemInCorrect2,
                                                 audio::SoundsTitles::MatchemInCorrect3};
  // The counter is public, so a value outside the array is brought back to 0 before it is used as
  // an index.
  if (errorCount < 0 || errorCount > 2) errorCount = 0;
  shell::GlobalDIHandler::Resolve(soundsManager);
  if (soundsManager) soundsManager->PlaySound(sounds[errorCount]);
  // Moves on even when no sounds manager was found; after 2 comes (2 + 1) % 3 = 0.
  errorCount = (errorCount + 1) % 3;
}

void PutInTarget::Complete(std::string_view /*hash*/) {
  if (!boardRect) {
    engine::Log::Error("put-in target \"{}\" has no board rectangle: no completion hop", Owner().Name());
    return;
  }
  const engine::Vec2 c = boardRect->Rect().Position().xy();
  const engine::Vec2 p = Rect().Position().xy();
  // 0.6 of the way from the centre out to the target. With c.x = 0 and p.x = 5, d.x is 3: the hop
  // first lands at x = 3, and its last slide ends at 3 + 0.5 * 3 = 4.5.
  const engine::Vec2 d = (p - c) * 1.2f * 0.5f;
  // The side of the centre gives the tilt its sign. Within one world unit it shrinks with d.x, so
  // a target straight above or below the centre does not tilt.
  const float tilt = std::clamp(d.x, -1.0f, 1.0f);
  const engine::Vec3 q{c.x + d.x, c.y + d.y, 0};
  // A third of the layout height, in world units.
  const float rise = Rect().Size().y * Rect().LossyScale().y / 3;
  engine::UiRect& rect = Rect();
  Tween::Rotate(rect, {.to = 12.5f * tilt, .duration = 0.8f});
  // Four moves, each started by the end of the one before: 0.6 + 0.4 + 0.4 + 0.6 = 2 s. The values
  // are captured by copy because the callbacks run after this function has returned.
  Tween::Move(rect, {.to = q, .duration = 0.6f, .onComplete = [this, q, d, tilt, rise] {
                       Tween::Rotate(Rect(), {.to = 6 * tilt, .duration = 0.5f});
                       Tween::Move(
                           Rect(),
                           {.to = {q.x, q.y + rise, 0}, .duration = 0.4f, .onComplete = [this, q, d, tilt] {
                              Tween::Rotate(Rect(), {.to = -18 * tilt, .duration = 0.5f});
                              Tween::Move(
                                  Rect(),
                                  {.to = q, .duration = 0.4f, .ease = Ease::OutBack, .onComplete = [this, q, d] {
                                     const engine::Vec3 last{q.x + 0.5f * d.x, q.y, 0};
                                     Tween::Rotate(Rect(), {.to = 0, .duration = 0.5f});
                                     Tween::Move(Rect(), {.to = last, .duration = 0.6f, .ease = Ease::OutBack});
                                   }});
                            }});
                     }});
}

// Restores the position only; rotation and block stay as they are.
void PutInTarget::DisableAnim() { Rect().SetPosition(startWrongPos); }

namespace {
// The error-sound rotation lives for the whole run; tests put it back between cases.
const engine::RunState::Keep putInTargetRunState{PutInTarget::errorCount};
}  // namespace

}  // namespace putin
