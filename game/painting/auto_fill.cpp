/*
 * Walks the canvas once in pixel index order, carrying the last palette colour met and writing it
 * into near-white pixels that the zone filter marks as paintable. The changes reach the texture
 * together, in one ApplyTexture at the end.
 */
#include "game/painting/auto_fill.h"

#include <algorithm>

#include "engine/core/log.h"
#include "game/painting/painting_completion_checker.h"

namespace painting {

void AutoFill::Awake() {
  if (!_drawingFilterTexture) _drawingFilterTexture = GetComponent<DrawingFilterTexture>();
}

void AutoFill::SetColors(const std::vector<engine::Color>& colors) {
  _allColors.clear();
  for (engine::Color c : colors) _allColors.push_back(engine::ToColor32(c));
}

void AutoFill::Fill() {
  if (!_pixelData || !_drawingFilterTexture || _allColors.size() < 3) {
    engine::Log::Error("AutoFill needs a canvas, the zone filter and three colours or more; nothing filled");
    return;
  }
  PixelData& canvas = *_pixelData;
  // Whites met before any palette colour take the third entry, hence the minimum of three colours.
  engine::Color32 c = _allColors[2];
  const int count = canvas.TexureWidth() * canvas.TextureHeight();
  for (int i = 0; i < count; ++i) {
    if (!_drawingFilterTexture->IsPixelInPaintArea(i)) continue;
    const engine::Color32 p = canvas.GetPixel(i);
    if (std::find(_allColors.begin(), _allColors.end(), p) != _allColors.end()) c = p;
    else if (PaintingCompletionChecker::GetLiLuminance(p) > 240) canvas.SetPixel(i, c);
  }
  canvas.ApplyTexture();
}

}  // namespace painting
