// PaintingPuzzleBaker: one painting-puzzle level — its board template ("PaintingPuzzles/<n>": the
// drawing's parts as pieces, each a flat silhouette in one colour of the drawing's palette, cropped,
// with its place on the board), the board's lines drawn above the pieces, the tile's icon
// ("SmallIcons/p<n>": the pieces faintly tinted under the lines) and the level's record ("PaintingBG/<n>",
// kind "puzzle").
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tools/bake/bake_context.h"
#include "tools/bake/image.h"
#include "tools/bake/level_plan.h"

namespace bake {

class PaintingPuzzleBaker {
 public:
  /// Fewest and most pieces a board may have.
  static constexpr int kMinPieces = 4;
  static constexpr int kMaxPieces = 8;
  /// A piece's shorter side in canvas pixels must reach this: 120 layout units at the smallest scale the
  /// board is shown at (0.8, a 4:3 screen).
  static constexpr int kMinPiecePixels = 150;

  static void Bake(BakeContext& context, const LevelEntry& level, UnitWriter& out);
  /// The board's lines, drawn above the pieces: the ink of drawing `svg` as it shows on a `canvas`-pixel
  /// square (a line that a later region covers stays hidden), elsewhere transparent; nothing (with
  /// `error`) when the drawing does not render.
  static std::optional<Image> Lines(const std::string& svg, int canvas, std::string& error);
  /// How many pieces of one board may share a colour: a pair (two ears, two wheels) keeps its colour,
  /// a third piece takes another, so the palette offers a real choice.
  static constexpr int kMaxPiecesPerColour = 2;

  /// Keeps of each piece only what shows of it in the finished drawing, so that no pixel belongs to two
  /// pieces and an unfilled board shows each in one even tint. `pieces` (back to front, on the whole
  /// canvas, each in its flat colour `colours[i]` with antialiased edges) lose what a later part covers
  /// in `drawn` (each part as drawn, hard-edged, on the same canvas); where pieces meet, the one in front
  /// takes the pixel whole, so no gap shows under the line; an edge pixel outside every part goes to the
  /// piece that covers most of it.
  static void KeepVisible(std::vector<Image>& pieces, const std::vector<Image>& drawn,
                          const std::vector<engine::Color32>& colours);
  /// The palette colour nearest to `colour` (squared RGB distance; the first on a tie) among those used
  /// fewer than kMaxPiecesPerColour times in `used` (all used: the nearest of all); `colour` itself when
  /// the palette is empty.
  static engine::Color32 PieceColour(engine::Color32 colour, const std::vector<engine::Color32>& palette,
                                     const std::vector<engine::Color32>& used);
};

}  // namespace bake
