// ColorContainer: the palette beside the page. For each level it rebuilds its buttons from the level's
// colours — the white eraser first on screen, then the colours in order — sizes the grid to the
// screen, plays its entrance and shows the Next button a second later. The chosen colour goes to the
// page's painters through `paintingLevel`.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/motion/animator.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/image.h"
#include "game/painting/color_bg.h"
#include "game/painting/color_item.h"
#include "game/shell/device_controller.h"

namespace painting {

class PaintingLevel;

class ColorContainer : public engine::Component {
 public:
  /// Builds one colour button (a ColorItem) under the given parent. Scene.
  std::function<ColorItem&(engine::SceneObject& parent)> itemTemplate;
  /// Builds the white button (a TopElement). Scene.
  std::function<ColorItem&(engine::SceneObject& parent)> topElement;
  /// Receives the chosen colour. Scene.
  engine::Ref<PaintingLevel> _paintingLevel;
  /// Shows the chosen colour; optional. Scene.
  engine::Ref<engine::Image> currentColorView;
  /// The level's Next button: hidden while the palette builds. Scene.
  engine::Ref<engine::SceneObject> nextBtn;
  /// Hidden when the palette starts; optional. Scene.
  engine::Ref<engine::SceneObject> resetBtn;
  /// The buttons of the current level: the colours in order, then the white one.
  std::vector<engine::Ref<ColorItem>> colorItems;
  engine::Ref<shell::DeviceController> deviceController;
  /// The highlight. Scene.
  engine::Ref<ColorBg> colorBg;
  /// The grid the buttons are built into (its object is their parent). Scene.
  engine::Ref<engine::GridLayoutGroup> layoutGroup;
  /// The palette's entrance; enabled when the buttons show. Scene.
  engine::Ref<engine::Animator> animator;
  /// Raised by the buttons with the colour chosen.
  engine::Event<engine::Color> onColorChanged;
  /// Divisor of the buttons' entrance delays.
  float speed = 3;
  bool isGridSetupped = false;
  /// The palette's side: false puts it at the right of the page, true at the left (right-to-left languages).
  bool onLeftSide = false;

  /// Rebuilds the palette for a level's `colors` (at least one): nothing chosen, Next hidden for a second.
  void Initialize(const std::vector<engine::Color>& colors);
  /// Rebuilds the buttons from the stored colours.
  void Reset();
  /// Every button back to normal size.
  void ResetContainers();
  /// The chosen colour, if any.
  const std::optional<engine::Color>& Color() const { return _color; }
  /// Chooses `color` (the buttons' listener): preview and both painters.
  void SetColor(engine::Color color);
  /// The panel's scale for the screen: 0.82 below an aspect of 1.5, else `current`.
  static float ScaleForAspect(float aspect, float current);
  /// The cell size for `buttons` buttons in `columns` columns in a grid `height` high with vertical
  /// spacing `spacing`, on a screen of aspect `aspect`.
  static float CellSize(int buttons, int columns, float height, float spacing, float aspect);

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  engine::Routine ShowButtons();
  void ResetLayoutGroup();
  void SetupGrid();
  void SetColorValue(engine::Color color);
  std::vector<engine::Color> _colors;
  std::optional<engine::Color> _color;
  bool firstEnabled_ = false;
};

}  // namespace painting
