// DeviceController: classifies the screen as a phone or a tablet by its proportions when it starts, and
// again whenever the screen changes (a window resized to another shape lays the next level out for it).
// Screens wider than 1.4 : 1 are phones (16 : 9 is), the rest tablets (4 : 3 is, and 1.4 exactly).
#pragma once

#include "engine/core/math.h"
#include "game/shell/device_screen.h"
#include "game/shell/perstitent_object.h"

namespace engine {
class Image;
}

namespace shell {

class DeviceController : public PerstitentObject<DeviceController> {
 public:
  /// Screen width / height, in pixels, as last measured.
  float ScreenProportions = 0;

  /// The screen class; valid once the controller has started.
  shell::DeviceScreen DeviceScreen() const { return deviceScreen; }
  /// Sets the picture's pivot, except on phones (their layouts keep the authored pivot).
  void SetPivot(engine::Image* img, engine::Vec2 pivot) const;
  /// Measures the screen now (at start and on every change of the screen).
  void Classify();

 protected:
  void Start() override;

 private:
  shell::DeviceScreen deviceScreen = shell::DeviceScreen::Phone;
};

}  // namespace shell
