/*
 * Derives the layout class from the screen's width-to-height ratio, at start and on each reported
 * change, and keeps it for later SetPivot calls.
 */
#include "game/shell/device_controller.h"

#include "engine/platform/screen.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_system.h"

namespace shell {

void DeviceController::Start() {
  engine::UiSystem::OnScreenChanged(*this, [this] { Classify(); });
  Classify();
}

void DeviceController::Classify() {
  const int h = engine::Screen::Height();
  // A zero height gives ratio 0 and so Tablet; 1920x1080 gives 1.78, a Phone, and 1024x768 gives
  // 1.33, a Tablet.
  const float r = h > 0 ? float(engine::Screen::Width()) / float(h) : 0.0f;
  ScreenProportions = r;
  deviceScreen = r > 1.4f ? shell::DeviceScreen::Phone : shell::DeviceScreen::Tablet;
}

void DeviceController::SetPivot(engine::Image* img, engine::Vec2 pivot) const {
  if (!img || deviceScreen == shell::DeviceScreen::Phone) return;
  img->Rect().pivot = pivot;
}

}  // namespace shell
