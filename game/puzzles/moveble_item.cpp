/*
 * Computes where a dragged item may stand and moves it back when it would leave that region. Three
 * clamps work in different spaces: GetCurrentPosInMainRegion on screen pixels, SetPosition between
 * two bound markers, and ClampInScreen inside draggingArea, which only returns its result.
 * InitBounds must run before SetPosition, because it places the markers and computes the margins.
 * After a screen change the listener set in Awake waits for the new layout and then calls
 * KeepInScreen, which reuses the pixel clamp.
 */
#include "game/puzzles/moveble_item.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/platform/screen.h"
#include "engine/ui/ui_system.h"
#include "game/shell/global_di_handler.h"
#include "game/ui/metrics/screen_metrics.h"

namespace puzzles {

namespace {
/// Clamps like std::clamp, but never asserts: with lo > hi the upper bound wins.
float ClampTo(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }
}  // namespace

engine::Vec2 MovebleItem::GetCurrentPosInMainRegion(engine::Vec2 pos, float itemWidth, float itemHeight, float itemPivotX,
                                                    float itemPivotY, engine::Vec2 scale) {
  const engine::Rect safe = engine::Screen::SafeArea();
  const float f = ui::ScreenMetrics::MainCanvasScaleFactor;
  const float w = itemWidth * scale.x;
  const float h = itemHeight * scale.y;
  // The pivot's share of the item lies to its left, the rest to its right. With a safe area from
  // 100 to 1100, an item 200 wide, pivot 0.5 and factor 1, x stays within 200 to 1000. The upper
  // limit is applied last, so it wins for an item wider than the area.
  float x = std::max(pos.x, safe.x + w * itemPivotX * f);
  x = std::min(x, safe.x + safe.width - (w - w * itemPivotX) * f);
  // The bottom limit is the screen's own edge, not the safe area's.
  float y = std::max(pos.y, h * itemPivotY * f);
  y = std::min(y, safe.y + safe.height - (h - h * itemPivotY) * f);
  return {x, y};
}

void MovebleItem::InitBounds() {
  const engine::Vec2 own = Rect().Size();
  const float w = std::max(own.x, float(minWidth));
  const float h = std::max(own.y, float(minHeight));
  // A larger divisor gives a smaller margin: a width of 350 over 1.1 leaves about 318. The margins
  // are set even when there is no boundsRect to lay markers around.
  horizontalOffset = w / horizontalOffsetReduction;
  verticalOffset = h / verticallOffsetReduction;
  if (!boundsRect) return;
  rect = boundsRect->Rect().LocalRect();
  const auto corners = boundsRect->Rect().WorldCorners();
  engine::Vec2 lower = corners[0];
  engine::Vec2 upper = corners[2];
  shell::GlobalDIHandler::Resolve(deviceController);
  const shell::DeviceScreen screen = deviceController ? deviceController->DeviceScreen() : shell::DeviceScreen::Phone;
  if (screen != shell::DeviceScreen::Phone) {
    upper.y += MaxAnchorMove2 + iPady / 2;
    upper.x += iPadx;
    lower.y += 60 - iPady / 2;
    lower.x -= iPadx / 2;
  } else {
    upper.y += MaxAnchorMove + I_Phone_Y;
    lower.y -= I_Phone_Y;
  }
  lower.x -= xExpand;
  upper.x += xExpand;
  if (!maxAnchor || !minAnchor) return;
  maxAnchor->Rect().SetPosition({upper, maxAnchor->Rect().Position().z});
  minAnchor->Rect().SetPosition({lower, minAnchor->Rect().Position().z});
}

void MovebleItem::IninAnchors(const shell::Messages::AnchorsData& data) {
  minWidth = 350;
  minHeight = 200;
  Rect().pivot = {0.5f, 0.5f};
  boundsRect = data.bounds;
  maxAnchor = data.max;
  minAnchor = data.min;
  horizontalOffsetReduction = 1.1f;
  verticallOffsetReduction = 1.35f;
  offsetAnchor = data.offsetAnchor ? data.offsetAnchor->Rect().anchoredPosition : engine::Vec2{};
  minPadding = 40;
  // Runs last because it reads the references, minimum sizes and divisors set above.
  InitBounds();
}

void MovebleItem::SetPosition() {
  if (!minAnchor || !maxAnchor) return;
  const engine::Vec2 p = Position();
  const engine::Vec2 m = minAnchor->Rect().anchoredPosition;
  const engine::Vec2 M = maxAnchor->Rect().anchoredPosition;
  // Markers closer together than the margins pin the item to the upper bound.
  const float x = ClampTo(p.x, m.x + horizontalOffset, M.x - horizontalOffset) - offsetAnchor.x;
  const float y = ClampTo(p.y, m.y + verticalOffset + minPadding, M.y - verticalOffset - minPadding) - offsetAnchor.y;
  anchorPos = {x, y};
  Position(anchorPos);
}

float MovebleItem::OffsetX() const { return parent ? parent->Rect().anchoredPosition.x : 0; }

float MovebleItem::ParentScale() const { return parent ? parent->Rect().localScale.x : 1; }

float MovebleItem::EdgeCoef() const {
  const float screenScale = screenData ? screenData->Scale() : 1;
  const float parentScale = ParentScale();
  // A zero scale gives 0 instead of a division by zero; otherwise a world scale of 3 over 1.5 over
  // 2 gives 1.
  if (screenScale == 0 || parentScale == 0) return 0;
  return Rect().LossyScale().x / screenScale / parentScale;
}

engine::Vec3 MovebleItem::ClampInScreen() const {
  const engine::Vec2 p = Position();
  if (!draggingArea) return {p, 0};
  const engine::Vec2 area = draggingArea->Rect().Size();
  const engine::Vec2 size = Rect().Size();
  const engine::Vec2 pivot = Rect().pivot;
  // Position 0 is taken as the point where the item's pivot meets the same fraction of the area.
  // An area 1000 wide with a 200-wide item and pivot 0.5 allows -400 to 400.
  const float x = ClampTo(p.x, -(area.x - size.x) * pivot.x, (area.x - size.x) * (1 - pivot.x));
  const float y = ClampTo(p.y, -(area.y - size.y) * pivot.y, (area.y - size.y) * (1 - pivot.y));
  return {x, y, 0};
}

void MovebleItem::Awake() {
  engine::UiSystem::OnScreenChanged(*this, [this] { StartRoutine(KeepInScreenWhenLaidOut()); });
}

engine::Routine MovebleItem::KeepInScreenWhenLaidOut() {
  // The canvas takes its new size in this frame's layout: only then are positions on the new screen.
  co_await engine::EndOfFrame();
  // Asked after the wait, so an item that left play during the frame is not moved.
  if (InPlay()) KeepInScreen();
}

void MovebleItem::KeepInScreen() {
  if (!Owner().ActiveInHierarchy()) return;
  engine::UiRect& r = Rect();
  const engine::Vec3 world = r.Position();
  // The factor is divided out of the world scale below because the clamp multiplies by it again; 1
  // stands in when it is not positive, which avoids dividing by zero.
  const float f = ui::ScreenMetrics::MainCanvasScaleFactor > 0 ? ui::ScreenMetrics::MainCanvasScaleFactor : 1;
  const engine::Vec3 lossy = r.LossyScale();
  const engine::Vec2 size = r.Size();
  const engine::Vec2 kept =
      GetCurrentPosInMainRegion(world.xy(), size.x, size.y, r.pivot.x, r.pivot.y, {lossy.x / f, lossy.y / f});
  if (!(kept == world.xy())) r.SetPosition({kept, world.z});
}

bool MovebleItem::IsOutOfArea(engine::Vec2 point) const {
  return !draggingArea || !draggingArea->Rect().ContainsScreenPoint(point);
}

}  // namespace puzzles
