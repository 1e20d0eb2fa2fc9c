// Label: UTF-8 text drawn in its rectangle — aligned, wrapped to its width, at a size in layout units,
// tinted by `color`. Right-to-left runs are reordered and Arabic is joined before drawing; the font is
// chosen by script unless `font` names one. The text is rasterised at the pixel size it appears on
// screen and re-rasterised only when something it depends on changes.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/gfx/text_layout.h"
#include "engine/ui/graphic.h"

namespace engine {

enum class TextAlignment { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
                           LowerCenter, LowerRight };

class Label : public Graphic {
 public:
  Label() { raycastTarget = false; }
  std::string text;
  /// Layout units.
  float fontSize = 48;
  TextAlignment alignment = TextAlignment::MiddleCenter;
  float lineSpacing = 1;
  bool wrap = true;
  /// Lay the text out right to left (set for right-to-left languages).
  bool rightToLeft = false;
  /// A font file name from the system's fonts; empty: chosen by script.
  std::string font;

  void PopulateMesh(std::vector<UiMesh>& out) const override;
  /// The lines as last drawn, in visual order (empty before the first draw or without fonts).
  const std::vector<std::string>& DrawnLines() const { return cache_.block.lines; }
  /// The size of the text as last drawn, in layout units.
  Vec2 TextSize() const { return cache_.size; }

 private:
  struct Cache {
    std::string key;
    TextBlock block;
    Vec2 size;
  };
  mutable Cache cache_;
};

}  // namespace engine
