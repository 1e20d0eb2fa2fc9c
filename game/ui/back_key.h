// BackKey: the device's back key (Escape on a desktop) acts exactly as the back control of the screen
// in front: the last marked back button in drawing order that is on screen and can be tapped is
// clicked; where no screen has one (the main menu), the key does nothing.
#pragma once

#include "engine/core/component.h"

namespace engine {
class Button;
}

namespace ui {

class BackKey : public engine::Component {
 public:
  /// The back control the key would press now, or null.
  static engine::Button* FrontBackControl();
  /// Clicks the front back control, if there is one; true when one was clicked.
  static bool Press();

 protected:
  void Awake() override;
};

}  // namespace ui
