/*
 * Moves and replays the highlight: the object is activated before its animator is used, and an
 * animator still in the ColorBg state gets the stop trigger before the start trigger.
 */
#include "game/painting/color_bg.h"

#include "engine/core/scene_object.h"

namespace painting {

void ColorBg::SetPosition(engine::Vec2 anchPos) {
  if (!Owner().ActiveSelf()) Owner().SetActive(true);
  if (animator && animator->IsInState(StateName)) animator->SetTrigger(StopAnimTrigger);
  Rect().anchoredPosition = anchPos;
  if (animator) animator->SetTrigger(StartAnimTrigger);
}

void ColorBg::SetSize(float itemSize) { Rect().sizeDelta = {itemSize + offset, itemSize + offset}; }

}  // namespace painting
