// AutoFill: colours every white area left in the picture at once, each with the last palette colour
// met before it in scan order (bottom row first). Nothing in the game's flow calls it; it is a tool
// for building and checking pictures.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/painting/drawing_filter_texture.h"
#include "game/painting/pixel_data.h"

namespace painting {

class AutoFill : public engine::Component {
 public:
  /// The canvas to fill. Scene.
  engine::Ref<PixelData> _pixelData;
  std::vector<engine::Color32> _allColors;
  /// The zone filter on the same object, taken when created (or set).
  engine::Ref<DrawingFilterTexture> _drawingFilterTexture;

  /// Stores the palette as RGBA8.
  void SetColors(const std::vector<engine::Color>& colors);
  /// Fills the white paintable pixels; needs three colours or more (else logs and does nothing).
  void Fill();

 protected:
  void Awake() override;
};

}  // namespace painting
