/*
 * Applies both pacing settings once, in Start; nothing here sets them again if other code changes
 * them.
 */
#include "game/shell/platform_controller.h"

#include "engine/platform/application.h"
#include "engine/platform/quality_settings.h"

namespace shell {

void PlatformController::Start() {
  engine::QualitySettings::SetVSyncCount(0);
  engine::Application::SetTargetFrameRate(60);
}

}  // namespace shell
