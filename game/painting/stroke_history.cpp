/*
 * Records a stroke as copies of the canvas tiles it touches and undoes it by writing them back.
 * BeginStroke opens a record, Preserve must run before each write to the canvas, and EndStroke
 * moves the record to the end of a queue from which Undo takes the newest.
 */
#include "game/painting/stroke_history.h"

#include <algorithm>

namespace painting {

void StrokeHistory::BeginStroke(engine::Ref<PixelData> canvas) {
  EndStroke();
  open_ = {std::move(canvas), {}};
  isOpen_ = open_.canvas != nullptr;
  if (!isOpen_) return;
  // Rounds up so that a partial tile at the edge gets a flag too: a width of 100 gives (100 + 31)
  // / 32 = 4 tiles, the last one 4 pixels wide.
  tilesX_ = (open_.canvas->TexureWidth() + kTileSize - 1) / kTileSize;
  tilesY_ = (open_.canvas->TextureHeight() + kTileSize - 1) / kTileSize;
  saved_.assign(std::size_t(tilesX_) * std::size_t(tilesY_), 0);
}

void StrokeHistory::Preserve(int minX, int minY, int maxX, int maxY) {
  if (!isOpen_ || !open_.canvas) return;
  PixelData& canvas = *open_.canvas;
  const int w = canvas.TexureWidth(), h = canvas.TextureHeight();
  minX = std::max(minX, 0), minY = std::max(minY, 0), maxX = std::min(maxX, w - 1), maxY = std::min(maxY, h - 1);
  if (minX > maxX || minY > maxY) return;
  auto pixels = canvas.Pixels();
  for (int ty = minY / kTileSize; ty <= maxY / kTileSize; ++ty)
    for (int tx = minX / kTileSize; tx <= maxX / kTileSize; ++tx) {
      std::uint8_t& done = saved_[std::size_t(ty) * std::size_t(tilesX_) + std::size_t(tx)];
      // A tile is copied once per stroke. Copying it again would replace the pixels from before
      // the stroke with some of its own paint.
      if (done) continue;
      done = 1;
      Tile tile{tx * kTileSize, ty * kTileSize, 0, 0, {}};
      tile.w = std::min(kTileSize, w - tile.x);
      tile.h = std::min(kTileSize, h - tile.y);
      tile.pixels.resize(std::size_t(tile.w) * std::size_t(tile.h));
      for (int row = 0; row < tile.h; ++row) {
        const engine::Color32* src = pixels.data() + std::size_t(tile.y + row) * std::size_t(w) + std::size_t(tile.x);
        std::copy(src, src + tile.w, tile.pixels.begin() + std::ptrdiff_t(row) * tile.w);
      }
      open_.tiles.push_back(std::move(tile));
    }
}

void StrokeHistory::EndStroke() {
  if (!isOpen_) return;
  isOpen_ = false;
  if (open_.tiles.empty()) return;
  strokes_.push_back(std::move(open_));
  open_ = {};
  while (int(strokes_.size()) > kMaxStrokes) strokes_.pop_front();
}

bool StrokeHistory::Undo() {
  EndStroke();
  // A stroke whose canvas is gone is dropped and the next older one is tried. Tiles within a
  // stroke do not overlap, so their order does not matter.
  while (!strokes_.empty()) {
    Stroke stroke = std::move(strokes_.back());
    strokes_.pop_back();
    if (!stroke.canvas) continue;  // its canvas is gone: nothing to take back there
    for (const Tile& t : stroke.tiles) stroke.canvas->WriteRegion(t.x, t.y, t.w, t.h, t.pixels);
    stroke.canvas->ApplyTexture();
    return true;
  }
  return false;
}

void StrokeHistory::Clear() {
  isOpen_ = false;
  open_ = {};
  strokes_.clear();
}

}  // namespace painting
