/*
 * Plays tap feedback through tweens: a click starts a two-part scale pulse and an overlay tint,
 * and disabling the component ends both.
 */
#include "game/ui/button_anim.h"

namespace ui {

void ButtonAnim::Awake() {
  if (!btn) btn = GetComponent<engine::Button>();
  if (btn) btn->onClick.AddListener(*this, [this] { Pulse(); });
}

void ButtonAnim::Pulse() {
  if (!canClick) return;
  engine::UiRect& rect = btn ? btn->Rect() : Rect();
  // The second half is stored in the same handle as the first, so OnDisable kills whichever is
  // running.
  scaleTween_ = engine::Tween::Scale(rect, {.start = engine::Vec3{1, 1, 1}, .to = {1.1f, 1.1f, 1.1f}, .duration = duration,
                                            .onComplete = [this, &rect] {
                                              scaleTween_ = engine::Tween::Scale(rect, {.to = {1, 1, 1}, .duration = duration});
                                            }});
  // At the default duration each leg takes 0.8 s; the tint repeats until OnDisable kills it.
  if (whiteImg)
    colorTween = engine::Tween::Tint(*whiteImg, {.start = startColor, .to = endColor, .duration = duration + 0.2f,
                                                 .loops = engine::kLoopForever, .loopType = engine::LoopType::Yoyo});
}

void ButtonAnim::OnDisable() {
  if (whiteImg) whiteImg->color = startColor;
  scaleTween_.Kill();
  colorTween.Kill();
}

}  // namespace ui
