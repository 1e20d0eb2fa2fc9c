// StrokeHistory: what the last strokes of a visit changed, so that they can be taken back one by one.
// A stroke saves each 32 x 32 tile of its canvas the first time it is about to paint there; taking it
// back writes those tiles again. It serves every canvas of a page (picture and background alike).
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/painting/pixel_data.h"

namespace painting {

class StrokeHistory {
 public:
  static constexpr int kTileSize = 32;
  /// Strokes kept for taking back; older ones are forgotten.
  static constexpr int kMaxStrokes = 10;

  /// A stroke on `canvas` begins (ends any stroke still open).
  void BeginStroke(engine::Ref<PixelData> canvas);
  /// The open stroke is about to write inside [minX, maxX] x [minY, maxY]: save what is there first.
  void Preserve(int minX, int minY, int maxX, int maxY);
  /// The open stroke ends; it is kept when it saved anything.
  void EndStroke();
  /// Whether a stroke can be taken back.
  bool CanUndo() const { return !strokes_.empty(); }
  int Count() const { return int(strokes_.size()); }
  /// Takes back the last stroke (published at once); false when there is none or its canvas is gone.
  bool Undo();
  /// Forgets every stroke (a new level).
  void Clear();

 private:
  struct Tile {
    int x, y, w, h;
    std::vector<engine::Color32> pixels;
  };
  struct Stroke {
    engine::Ref<PixelData> canvas;
    std::vector<Tile> tiles;
  };
  std::deque<Stroke> strokes_;
  Stroke open_;
  bool isOpen_ = false;
  int tilesX_ = 0, tilesY_ = 0;
  std::vector<std::uint8_t> saved_;  // per tile of the open stroke's canvas
};

}  // namespace painting
