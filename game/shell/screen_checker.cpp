/*
 * Turns screen-change reports into ResetLevelScreen events, dropping those where neither
 * orientation nor size differs from the last seen. Start subscribes and then runs the first check
 * itself, and both paths share Check and its stored values.
 */
#include "game/shell/screen_checker.h"

#include "engine/core/log.h"
#include "engine/ui/ui_system.h"
#include "game/shell/game_bus.h"

namespace shell {
namespace {

const char* OrientationName(engine::ScreenOrientation o) {
  switch (o) {
    case engine::ScreenOrientation::Portrait: return "Portrait";
    case engine::ScreenOrientation::PortraitUpsideDown: return "PortraitUpsideDown";
    case engine::ScreenOrientation::LandscapeLeft: return "LandscapeLeft";
    case engine::ScreenOrientation::LandscapeRight: return "LandscapeRight";
    case engine::ScreenOrientation::AutoRotation: return "AutoRotation";
    // Unknown and values outside the enumeration both end at the return below.
    case engine::ScreenOrientation::Unknown: break;
  }
  return "Unknown";
}

}  // namespace

void ScreenChecker::Start() {
  engine::UiSystem::OnScreenChanged(*this, [this] { Check(); });
  Check();
}

void ScreenChecker::Check() {
  const engine::ScreenOrientation now = engine::Screen::Orientation();
  const engine::Vec2 size = engine::Screen::Size();
  if (now == lastOrientation && size == lastSize) return;
  if (now != lastOrientation) engine::Log::Info("Screen orientation: {}", OrientationName(now));
  if (size != lastSize) engine::Log::Info("Screen size: {}x{}", int(size.x), int(size.y));
  // Stored before the event is raised, so a listener that leads back into Check finds nothing
  // changed and raises no second event.
  lastOrientation = now;
  lastSize = size;
  GameBus::ResetLevelScreen.Invoke();
}

}  // namespace shell
