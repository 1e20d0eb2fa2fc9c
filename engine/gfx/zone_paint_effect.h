// ZonePaintEffect: the magic-colouring paint pass. Every output pixel is a function of its own pixel in
// "_MainTex", "_ZoneTex" and "_OutTex" and of the material's values:
//   - "_FillEmtpy" 1: pixels whose zone colour equals "_StartColor" become "_FillColor";
//   - else: pixels of the zone "_StartColor" within the brush round ("_TouchX", "_TouchY") (normalised,
//     y up) move towards "_Color2" by the brush's alpha there (a colour with alpha below 0.1 paints white);
//   - the line art of "_OutTex" is drawn over every pixel the pass changed, so the lines stay visible;
//   - every other pixel keeps its "_MainTex" value.
// Because no pixel depends on another, a pass over the brush's rectangle (or the zone's bounds for a
// fill) written into the picture in place gives what a pass over the whole canvas gives, at a fraction
// of the cost. "_StartTex" is not read. Built at -O3 in every build type.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "engine/backend/pixel_rect.h"
#include "engine/backend/pixel_view.h"
#include "engine/gfx/brush_stamp.h"
#include "engine/gfx/material.h"

namespace engine {

/// The zone paint's brush, in pixels of the painted target: a disc `diameter` across whose outer
/// `softness` fraction of its radius fades out.
struct ZoneBrushShape {
  int diameter = 96;
  float softness = 0.4f;
};

class ZonePaintEffect : public MaterialEffect {
 public:
  static constexpr const char* kMainTex = "_MainTex";
  static constexpr const char* kStartTex = "_StartTex";
  static constexpr const char* kZoneTex = "_ZoneTex";
  static constexpr const char* kOutTex = "_OutTex";
  static constexpr const char* kTouchX = "_TouchX";
  static constexpr const char* kTouchY = "_TouchY";
  static constexpr const char* kStartColor = "_StartColor";
  static constexpr const char* kColor2 = "_Color2";
  static constexpr const char* kFillColor = "_FillColor";
  static constexpr const char* kFillEmtpy = "_FillEmtpy";

  explicit ZonePaintEffect(ZoneBrushShape brush = {});

  const ZoneBrushShape& Brush() const { return shape_; }

  /// The pixels of a `width` x `height` target that a pass with the material's current values can
  /// change: the brush's square round the touch, or for a fill `zoneBounds` (the whole target when not
  /// given). Clipped to the target; empty when nothing can change.
  PixelRect Reach(const Material& material, int width, int height,
                  std::optional<PixelRect> zoneBounds = std::nullopt) const;

  /// Runs the pass over the part of `area` of `target` it can change (the brush's square, or all of
  /// `area` for a fill), reading "_MainTex" (`target` itself for a pass in place; another texture is
  /// copied into those rows first), and marks it dirty. Pixels outside it are left as they are.
  /// Returns the rectangle it evaluated (clipped).
  PixelRect RenderInto(const Material& material, Texture& target, PixelRect area) const;

  /// The whole-canvas pass: a new texture the size of "_MainTex" (or of `source` when the material has
  /// none) with every pixel evaluated.
  EffectOutput Render(const Texture& source, Rect sourceRect, const Material& material) const override;

  /// Each colour's bounding rectangle in a zone map (word of the colour -> pixels), in one scan.
  static std::map<std::uint32_t, PixelRect> ZoneBounds(ConstPixelView zones);

 private:
  ZoneBrushShape shape_;
  BrushStamp stamp_;
  // The stamp's alpha as blend weights per channel (see the row kernels), row after row.
  std::vector<std::uint32_t> weights_;
  // Per stamp row, the columns [first, second) where it has any brush.
  std::vector<std::pair<int, int>> spans_;
};

}  // namespace engine
