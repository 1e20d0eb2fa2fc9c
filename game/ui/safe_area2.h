// SafeArea2: fits a panel into the screen's safe area on the axes it conforms to. On a desktop it can
// imitate four phones' safe areas (Sim, set from --device), portrait or landscape by the screen's shape.
// Re-checked when enabled and whenever the screen changes while it is active.
#pragma once

#include <array>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/platform/screen.h"
#include "game/ui/sim_device.h"

namespace ui {

class SafeArea2 : public engine::Component {
 public:
  /// The imitated phone; None: the screen's own safe area.
  static inline SimDevice Sim = SimDevice::None;
  /// Normalised safe areas (x, y, width, height): entry 0 portrait, entry 1 landscape.
  static inline const std::array<engine::Rect, 2> NSA_iPhoneX = {
      engine::Rect{0, 0.04187192f, 1, 0.9039409f}, engine::Rect{0.054187194f, 0.056f, 0.89162564f, 0.944f}};
  static inline const std::array<engine::Rect, 2> NSA_iPhoneXsMax = {
      engine::Rect{0, 0.03794643f, 1, 0.9129464f},
      engine::Rect{0.04910714f, 0.050724637f, 0.90178573f, 0.9492754f}};
  static inline const std::array<engine::Rect, 2> NSA_Pixel3XL_LSL = {engine::Rect{0, 0, 1, 0.94222975f},
                                                                       engine::Rect{0, 0, 0.94222975f, 1}};
  static inline const std::array<engine::Rect, 2> NSA_Pixel3XL_LSR = {engine::Rect{0, 0, 1, 0.94222975f},
                                                                       engine::Rect{0.05777027f, 0, 0.94222975f, 1}};

  engine::UiRect* Panel = nullptr;
  engine::Rect LastSafeArea{0, 0, 0, 0};
  engine::Vec2 LastScreenSize{0, 0};
  engine::ScreenOrientation LastOrientation = engine::ScreenOrientation::AutoRotation;
  bool ConformX = true;
  bool ConformY = true;
  bool Logging = false;

  /// The simulated phone for a --device name (None for other names).
  static SimDevice SimFromDeviceName(std::string_view name);

  /// The screen's safe area, or the imitated phone's (pixels).
  engine::Rect GetSafeArea() const;
  /// Applies the safe area if it, the screen size or the orientation changed.
  void Refresh();
  void ApplySafeArea(engine::Rect r);

 protected:
  void Awake() override;
  void OnEnable() override { Refresh(); }
};

}  // namespace ui
