#include "game/scenes/painting_puzzle_view.h"

#include <algorithm>

#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "game/scenes/layout_blocks.h"
#include "game/scenes/painting_palette.h"
#include "game/scenes/painting_view.h"

namespace scenes {

namespace painting_puzzle_view_parts {
// The board's edge, the back button's column and the palette's margin, layout units.
constexpr float kPuzzleEdge = kPaintingEdge;
constexpr float kPuzzleBackColumn = kPaintingBackColumn;
// The pieces are baked on a 1024 canvas, one unit a pixel.
constexpr float kPuzzleCanvas = 1024;
}  // namespace painting_puzzle_view_parts

PaintingPuzzleView BuildPaintingPuzzleView(engine::SceneObject& parent) {
  using namespace painting_puzzle_view_parts;
  PaintingPuzzleView view;
  engine::SceneObject& root = Fill(parent, "PaintingPuzzle");
  view.root = &root;

  // The board: warm paper, the pieces on it, the lines above them (they take no touches).
  engine::SceneObject& area = Inset(root, "BoardArea", kPuzzleBackColumn, kPuzzleEdge + kPaintingPaletteWidth,
                                    kPuzzleEdge, kPuzzleEdge);
  engine::SceneObject& holder =
      Place(area, "Board", {0.5f, 0.5f}, {0, 0}, {kPaintingPuzzleBoardSize, kPaintingPuzzleBoardSize});
  auto& paper = Fill(holder, "Paper").AddComponent<engine::RawImage>();
  paper.texture = PaintingPaper();
  paper.raycastTarget = false;
  engine::SceneObject& pieces = Place(holder, "Pieces", {0.5f, 0.5f}, {0, 0}, {kPuzzleCanvas, kPuzzleCanvas});
  auto& board = pieces.AddComponent<painting::PaintingPuzzle>();
  engine::SceneObject& linesObject = Place(holder, "Lines", {0.5f, 0.5f}, {0, 0}, {kPuzzleCanvas, kPuzzleCanvas});
  auto& lines = linesObject.AddComponent<engine::Image>();
  lines.raycastTarget = false;
  view.board = &board;
  view.sheet = &holder;
  view.lines = &lines;

  engine::SceneObject& safe = SafePanel(root);
  PaintingPalette built = BuildPaintingPalette(safe, "Palette", {-kPuzzleEdge - kPaintingPaletteWidth / 2, 0});
  view.palette = built.palette;

  auto& level = root.AddComponent<painting::PaintingPuzzleLevel>();
  level.board = &board;
  level.palette = built.palette;
  level.lines = &lines;
  view.level = &level;

  // The palette at the right edge, the back button at the top left; the board fills the rest at the largest scale.
  engine::Ref<engine::SceneObject> areaRef = &area, holderRef = &holder, paletteRef = built.panel;
  level.applyLayout = [areaRef, holderRef, paletteRef] {
    if (!areaRef || !holderRef || !paletteRef) return;
    const engine::Vec2 room = LayOutBesidePalette(*areaRef, *paletteRef, nullptr, 0);
    const float fit = std::min(room.x, room.y) / kPaintingPuzzleBoardSize;
    holderRef->Rect().localScale = {fit, fit, 1};
  };
  return view;
}

}  // namespace scenes
