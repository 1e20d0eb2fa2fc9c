/*
 * Picks a safe area in pixels, the screen's own or a simulated phone's, and turns it into panel
 * anchors as fractions of the screen. Waking, enabling and screen changes lead to Refresh, which
 * goes on to ApplySafeArea when something differs from the remembered state. The simulated phone
 * is static, so one setting governs every instance.
 */
#include "game/ui/safe_area2.h"

#include "engine/core/log.h"
#include "engine/core/run_state.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_system.h"

namespace ui {

SimDevice SafeArea2::SimFromDeviceName(std::string_view name) {
  if (name == "iPhoneX") return SimDevice::iPhoneX;
  if (name == "iPhoneXsMax") return SimDevice::iPhoneXsMax;
  if (name == "Pixel3XL_LSL") return SimDevice::Pixel3XL_LSL;
  if (name == "Pixel3XL_LSR") return SimDevice::Pixel3XL_LSR;
  return SimDevice::None;
}

void SafeArea2::Awake() {
  // A panel that is not under a canvas is not on screen: nothing to fit.
  if (!Owner().GetComponentInParent<engine::Canvas>()) {
    engine::Log::Error("SafeArea2: {} has no on-screen rectangle, the safe area cannot be applied", Owner().Name());
    Owner().Destroy();
    return;
  }
  Panel = &Rect();
  Refresh();
  engine::UiSystem::OnScreenChanged(*this, [this] { Refresh(); });
}

engine::Rect SafeArea2::GetSafeArea() const {
  engine::Rect safe = engine::Screen::SafeArea();
  const std::array<engine::Rect, 2>* table = nullptr;
  switch (Sim) {
    case SimDevice::iPhoneX: table = &NSA_iPhoneX; break;
    case SimDevice::iPhoneXsMax: table = &NSA_iPhoneXsMax; break;
    case SimDevice::Pixel3XL_LSL: table = &NSA_Pixel3XL_LSL; break;
    case SimDevice::Pixel3XL_LSR: table = &NSA_Pixel3XL_LSR; break;
    case SimDevice::None: break;
  }
  if (table) {
    const float w = float(engine::Screen::Width()), h = float(engine::Screen::Height());
    // A square screen counts as landscape. On a 1000 by 2000 screen, Pixel3XL_LSL gives a height
    // of 0.94222975 * 2000, about 1884 pixels.
    const engine::Rect n = (*table)[w < h ? 0 : 1];
    safe = {n.x * w, n.y * h, n.width * w, n.height * h};
  }
  return safe;
}

void SafeArea2::Refresh() {
  const engine::Rect s = GetSafeArea();
  const engine::Vec2 size = engine::Screen::Size();
  const engine::ScreenOrientation orientation = engine::Screen::Orientation();
  // The size matters as well as the area, because the anchors are fractions of it: the same pixel
  // area on a larger screen needs new anchors.
  if (s == LastSafeArea && size == LastScreenSize && orientation == LastOrientation) return;
  LastScreenSize = size;
  LastOrientation = orientation;
  ApplySafeArea(s);
}

void SafeArea2::ApplySafeArea(engine::Rect r) {
  // Stored before the axes below are overwritten, so that Refresh compares it with an equally
  // unmodified area.
  LastSafeArea = r;
  const float w = float(engine::Screen::Width()), h = float(engine::Screen::Height());
  // An axis the panel does not conform to spans the whole screen, which gives it anchors 0 and 1.
  if (!ConformX) {
    r.x = 0;
    r.width = w;
  }
  if (!ConformY) {
    r.y = 0;
    r.height = h;
  }
  if (w > 0 && h > 0 && Panel) {
    const engine::Vec2 min{r.x / w, r.y / h}, max{(r.x + r.width) / w, (r.y + r.height) / h};
    // If an anchor comes out negative, the panel keeps its previous anchors.
    if (min.x >= 0 && min.y >= 0 && max.x >= 0 && max.y >= 0) {
      Panel->anchorMin = min;
      Panel->anchorMax = max;
    }
  }
  if (Logging)
    engine::Log::Info("New safe area applied to {}: x={}, y={}, w={}, h={} on full extents w={}, h={}", Owner().Name(),
                      r.x, r.y, r.width, r.height, w, h);
}

namespace {
// Counters and flags that live for the whole run; tests put them back between cases.
const engine::RunState::Keep safeArea2RunState{SafeArea2::Sim};
}  // namespace

}  // namespace ui
