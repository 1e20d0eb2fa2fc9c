/*
 * Turns the safe area from pixels into horizontal anchors, remembering the last area and
 * orientation so that Refresh can skip an unchanged screen.
 */
#include "game/ui/safe_area.h"

#include "engine/core/scene_object.h"
#include "engine/ui/ui_system.h"

namespace ui {

void SafeArea::Awake() {
  Panel = &Rect();
  Refresh();
  engine::UiSystem::OnScreenChanged(*this, [this] { Refresh(); });
}

void SafeArea::Refresh() {
  const engine::Rect s = engine::Screen::SafeArea();
  if (s != LastSafeArea) ApplySafeArea(s);
  if (engine::Screen::Orientation() != lastOrientation) ApplySafeArea(s);
}

void SafeArea::ApplySafeArea(engine::Rect r) {
  lastOrientation = engine::Screen::Orientation();
  LastSafeArea = r;
  const float w = float(engine::Screen::Width());
  if (!Panel || w <= 0) return;
  // On a 2000 pixel wide screen, x 100 and width 1800 give anchors 0.05 and 0.95.
  Panel->anchorMin = {r.x / w, 0};
  Panel->anchorMax = {(r.x + r.width) / w, 1};
}

}  // namespace ui
