/*
 * Turns the screen's safe area into anchors or a position shift for one UI element. Each method
 * reads the safe area and screen size afresh, calculates in pixels and keeps no state. The exact
 * fit divides by the full extents to get anchor fractions; the side variants change one edge or
 * axis and do nothing unless both axes are inset by at least a pixel.
 */
#include "game/ui/ui_safe_area_fitter.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/platform/screen.h"

namespace ui {
namespace {

void LogApplied(const engine::UiRect& trans, const engine::Rect& s, float w, float h) {
  engine::Log::Info("Safe area applied to {}: x={}, y={}, w={}, h={} on full extents w={}, h={}",
                    trans.Owner().Name(), s.x, s.y, s.width, s.height, w, h);
}

/// The insets are only handled when the safe area is smaller than the screen on both axes.
bool HasInsetsOnBothAxes(const engine::Rect& s, float w, float h) { return !(s.height + 1 > h || s.width + 1 > w); }

}  // namespace

void UISafeAreaFitter::FitInSafeArea(engine::UiRect& trans) {
  const engine::Rect s = engine::Screen::SafeArea();
  const float w = float(engine::Screen::Width()), h = float(engine::Screen::Height());
  // A zero extent would make the anchor fractions below divide by zero.
  if (w <= 0 || h <= 0) return;
  trans.anchorMin = {s.x / w, s.y / h};
  trans.anchorMax = {(s.x + s.width) / w, (s.y + s.height) / h};
  LogApplied(trans, s, w, h);
}

void UISafeAreaFitter::FitInSafeArea(engine::UiRect& trans, FitmentType fitmentType, float offset) {
  engine::Rect s = engine::Screen::SafeArea();
  const float w = float(engine::Screen::Width()), h = float(engine::Screen::Height());
  if (!HasInsetsOnBothAxes(s, w, h)) return;
  // The screen less one side's share of the insets, taken as split evenly between the two sides.
  s.height += (h - s.height) * 0.5f;
  s.width += (w - s.width) * 0.5f;
  if (fitmentType == FitmentType::Left || fitmentType == FitmentType::Right) s.width += offset;
  else s.height += offset;
  // With w 2000 and a safe width of 1800, s.width is 1900; an offset of 20 makes it 1920, so Left
  // sets anchorMin.x to 0.04 instead of 0.05.
  switch (fitmentType) {
    case FitmentType::Left: trans.anchorMin.x = 1 - s.width / w; break;
    case FitmentType::Right: trans.anchorMax.x = s.width / w; break;
    case FitmentType::Top: trans.anchorMax.y = s.height / h; break;
    case FitmentType::Bottom: trans.anchorMin.y = 1 - s.height / h; break;
  }
  LogApplied(trans, s, w, h);
}

void UISafeAreaFitter::MoveInSafeArea(engine::UiRect& trans, FitmentType fitmentType, float offset) {
  engine::Rect s = engine::Screen::SafeArea();
  const float w = float(engine::Screen::Width()), h = float(engine::Screen::Height());
  if (!HasInsetsOnBothAxes(s, w, h)) return;
  s.height = (h - s.height) * 0.5f;
  s.width = (w - s.width) * 0.5f;
  if (fitmentType == FitmentType::Left || fitmentType == FitmentType::Right) s.width += offset;
  else s.height += offset;
  // Adds to the current position, so repeated calls accumulate, unlike the anchor fits. A total
  // width inset of 200 with offset 20 gives s.width 120, so the shift is 60 + 20 = 80.
  engine::Vec2& p = trans.anchoredPosition;
  switch (fitmentType) {
    case FitmentType::Left: p.x -= s.width * 0.5f + offset; break;
    case FitmentType::Right: p.x += s.width * 0.5f + offset; break;
    case FitmentType::Top: p.y += s.height * 0.5f + offset; break;
    case FitmentType::Bottom: p.y -= s.height * 0.5f + offset; break;
  }
  LogApplied(trans, s, w, h);
}

}  // namespace ui
