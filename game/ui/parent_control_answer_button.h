// ParentControlAnswerButton: one of the parental gate's three answer buttons; shows its number and,
// when tapped, clicks and hands the number to the gate.
#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"

namespace audio {
class SoundsManager;
}

namespace ui {

class ParentControlAnswerButton : public engine::Component {
 public:
  /// The number's label, the tappable button, and the click sound's manager (looked up when empty).
  engine::Ref<engine::Label> text;
  engine::Ref<engine::Button> button;
  engine::Ref<audio::SoundsManager> soundsManager;

  /// Shows `numeral` and makes a tap play the click and call `onClick(numeral)` (earlier actions are dropped).
  void Initialize(int numeral, std::function<void(int)> onClick);
  /// The number shown (0 before Initialize).
  int Numeral() const { return numeral_; }

 private:
  int numeral_ = 0;
};

}  // namespace ui
