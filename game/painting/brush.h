// Brush: the stamp a stroke prints at every sample, built once per size from the source's alpha (the
// shared engine::BrushStamp), so that a sample costs one pass over a precomputed mask.
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/gfx/brush_stamp.h"
#include "engine/backend/texture.h"

namespace painting {

class Brush : public engine::Component {
 public:
  /// Stamp size in canvas pixels before scaling. Scene.
  int _thickness = 20;
  /// The stamp's shape (its alpha; its colour is ignored). Scene; none: a soft round stamp.
  std::shared_ptr<engine::Texture> _brushTextureSrc;
  /// The size in use, in canvas pixels.
  int _currentThickness = 0;
  /// The size the per-frame check last built the stamp for.
  int _cachedThickness = 0;

  /// Sets the size to floor(_thickness * ratio) (at least 1) and builds the stamp.
  void Init(float ratio);
  /// The stamp at the size in use: pixel (i, j) lands at (cx + i - size / 2, cy + j - size / 2).
  const engine::BrushStamp& Stamp() const { return stamp_; }

  /// A soft round source `size` pixels across: opaque over three quarters of the radius, then fading.
  static std::shared_ptr<engine::Texture> SoftRoundStamp(int size);

 protected:
  void Update() override;

 private:
  void Build();
  engine::BrushStamp stamp_;
};

}  // namespace painting
