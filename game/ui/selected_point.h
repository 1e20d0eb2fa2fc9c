// SelectedPoint: one page dot of the level screen, showing its selected or its plain picture.
// Scene fields: selected, deselected (sprites), MyImage (the dot's image).
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/gfx/sprite.h"
#include "engine/ui/image.h"

namespace ui {

class SelectedPoint : public engine::Component {
 public:
  /// The dot's pictures when its page is / is not the current one.
  std::shared_ptr<engine::Sprite> selected;
  std::shared_ptr<engine::Sprite> deselected;
  /// The dot's image element.
  engine::Ref<engine::Image> MyImage;

  /// Shows `selected` when true, `deselected` when false.
  void SetSelection(bool value);
};

}  // namespace ui
