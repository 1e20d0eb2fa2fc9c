#include "game/ui/hide_btn.h"

namespace ui {

void HideBtn::Awake() {
  if (!img) img = GetComponent<engine::Image>();
  if (!animationComp) animationComp = GetComponent<engine::ClipPlayer>();
}

void HideBtn::OnEnable() {
  if (!animationComp) animationComp = GetComponent<engine::ClipPlayer>();
  if (animationComp && (!block || alwaysAnimate)) animationComp->Play();
}

void HideBtn::Hide() {
  if (!img) return;
  started_ = true;
  tweenBase = engine::Tween::Tint(*img, {.start = startColor, .to = endColor, .duration = 0.5f});
}

void HideBtn::OnDisable() {
  if (!started_) return;
  // The button's other feedback may already have stopped this fade: the end colour is applied either way.
  tweenBase.Kill(true);
  if (img) img->color = endColor;
}

}  // namespace ui
