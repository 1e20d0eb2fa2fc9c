/*
 * Confines a stroke to the zone it began in by comparing pixels of the zone map with the one under
 * its first point. PaintingStarted has to run before CanPaint or CanPaintRow, which both read the
 * _startPixel it stores; IsPixelInPaintArea needs no stroke.
 */
#include "game/painting/drawing_filter_texture.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "engine/gfx/zone_match_filter.h"

namespace painting {

bool DrawingFilterTexture::Inside(int x, int y) const {
  const PixelData* map = _filterPixelData.Get();
  return map && x >= 0 && y >= 0 && x < map->TexureWidth() && y < map->TextureHeight();
}

void DrawingFilterTexture::PaintingStarted(int x, int y) {
  // Outside the map (a zone map of another size than the canvas) reads as transparent: nothing paints.
  _startPixel = Inside(x, y) ? _filterPixelData->GetPixel(x, y) : engine::Color32{};
}

bool DrawingFilterTexture::CanPaint(int x, int y) {
  // A stroke begun on an edge or on a transparent pixel has no zone, so it paints nowhere.
  if (IsEdgeColor(_startPixel) || _startPixel.a == 0) return false;
  return DoesPixelMatchStartPixel(x, y);
}

bool DrawingFilterTexture::DoesPixelMatchStartPixel(int x, int y) const {
  const PixelData* map = _filterPixelData.Get();
  return map && map->Texture() &&
         engine::ZoneMatchFilter(std::as_const(*map->Texture()).View(), _startPixel, kTolerance).Allows(x, y);
}

void DrawingFilterTexture::CanPaintRow(int y, int x0, int x1, std::uint8_t* out) {
  const PixelData* map = _filterPixelData.Get();
  if (IsEdgeColor(_startPixel) || _startPixel.a == 0 || !map || !map->Texture()) {
    std::fill(out, out + (x1 - x0), std::uint8_t(0));
    return;
  }
  // One filter serves the whole row, where CanPaint builds one per pixel; both must use the same
  // start pixel and tolerance to agree.
  const engine::ZoneMatchFilter zone(std::as_const(*map->Texture()).View(), _startPixel, kTolerance);
  zone.AllowRow(y, x0, x1, out);
}

bool DrawingFilterTexture::IsPixelInPaintArea(int index) const {
  const PixelData* map = _filterPixelData.Get();
  if (!map || index < 0 || index >= map->TexureWidth() * map->TextureHeight()) return false;
  const engine::Color32 p = map->GetPixel(index);
  // Alpha 11 is the lowest that counts as paintable.
  return p.a > 10 && !IsEdgeColor(p);
}

}  // namespace painting
