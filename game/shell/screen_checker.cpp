#include "game/shell/screen_checker.h"

#include "engine/core/log.h"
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
    case engine::ScreenOrientation::Unknown: break;
  }
  return "Unknown";
}

}  // namespace

void ScreenChecker::Check() {
  const engine::ScreenOrientation now = engine::Screen::Orientation();
  if (now == lastOrientation) return;
  lastOrientation = now;
  engine::Log::Info("Screen orientation: {}", OrientationName(now));
  GameBus::ResetLevelScreen.Invoke();
}

engine::Routine ScreenChecker::Watch() {
  while (true) {
    co_await engine::Wait(0.1f);
    Check();
  }
}

}  // namespace shell
