/*
 * Turns a thickness and a canvas ratio into a ready stamp, shaped by the source texture or by a
 * soft disc made on first need and then kept.
 */
#include "game/painting/brush.h"

#include <cmath>

#include "engine/core/log.h"

namespace painting {

void Brush::Init(float ratio) {
  // Thickness 20 with ratio 0.52 gives 10; with ratio 0.04 it gives 0, which is raised to 1.
  int n = int(std::floor(float(_thickness) * ratio));
  if (n < 1) {
    engine::Log::Error("Brush: thickness {} x ratio {} is below one pixel; using 1", _thickness, ratio);
    n = 1;
  }
  _currentThickness = n;
  Build();
}

void Brush::Update() {
  // Catches a _currentThickness changed without Init.
  if (_cachedThickness != _currentThickness) Build();
  _cachedThickness = _currentThickness;
}

void Brush::Build() {
  if (!_brushTextureSrc) _brushTextureSrc = SoftRoundStamp(64);
  stamp_ = engine::BrushStamp::FromMask(_brushTextureSrc->View(), _currentThickness);
}

std::shared_ptr<engine::Texture> Brush::SoftRoundStamp(int size) {
  const engine::BrushStamp disc = engine::BrushStamp::Disc(size, 0.25f);
  auto source = std::make_shared<engine::Texture>(size, size);
  for (int j = 0; j < size; ++j)
    for (int i = 0; i < size; ++i) source->SetPixel(i, j, {255, 255, 255, disc.AlphaAt(i, j)});
  source->Apply();
  return source;
}

}  // namespace painting
