// ColorBg: the highlight behind the chosen palette button, a little larger than a button; it pops in
// ("StartAnim") wherever it is moved.
#pragma once

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/motion/animator.h"

namespace painting {

class ColorBg : public engine::Component {
 public:
  static constexpr std::string_view StateName = "ColorBg";
  static constexpr std::string_view StartAnimTrigger = "StartAnim";
  static constexpr std::string_view StopAnimTrigger = "StopAnim";

  /// The highlight's state machine. Scene.
  engine::Ref<engine::Animator> animator;
  /// How much larger than a button the highlight is, in layout units.
  float offset = 20;

  /// Shows the highlight at anchored position `anchPos` and plays its pop.
  void SetPosition(engine::Vec2 anchPos);
  /// The highlight becomes (itemSize + offset) square.
  void SetSize(float itemSize);
};

}  // namespace painting
