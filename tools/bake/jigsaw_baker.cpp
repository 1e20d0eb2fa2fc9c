/*
 * Bakes a jigsaw level from its first drawing. The drawing is rendered over a scenery background,
 * the result is shrunk for the icon and cut into four pieces, and a record collects the paths and
 * piece positions. Nothing is written until the drawing has rendered, so a broken one fails
 * without leaving partial output.
 */
#include "tools/bake/jigsaw_baker.h"

#include <fmt/format.h>

#include "game/shell/base/game_type.h"
#include "tools/bake/jigsaw_cut.h"
#include "tools/bake/scenery.h"
#include "tools/bake/svg_renderer.h"

namespace bake {
namespace {

// Pieces are cut using canvas coordinates, so the picture has to be rendered at exactly this size.
constexpr int kJigsawSize = JigsawCut::kCanvas;
constexpr int kIconFactor = 4;  // 256 px icons
constexpr double kInset = 40;

// field serves twice: as the record key for the piece's image and as its key in pieceRects.
struct PieceName {
  JigsawCut::Piece piece;
  const char* field;  // record field
  const char* file;
};
constexpr PieceName kPieces[4] = {
    {JigsawCut::TopLeft, "TopLeft", "top_left"},
    {JigsawCut::TopRight, "TopRight", "top_right"},
    {JigsawCut::BottomLeft, "BottomLeft", "bottom_left"},
    {JigsawCut::BottomRight, "BottomRight", "bottom_right"},
};

}  // namespace

std::string JigsawBaker::IconPath(int number) { return fmt::format("JigsawSmall/{:02}", number); }

void JigsawBaker::Bake(BakeContext& context, const LevelEntry& level, UnitWriter& out) {
  // Needs at least one picture; further ones are ignored.
  const std::string& name = level.pictures.front();
  const SvgDrawing* d = context.Drawing(name);
  if (!d) return out.Fail(context.DrawingError(name));
  const std::string n = std::to_string(level.number);
  const std::string folder = "JigsawImages/" + n + "/";

  // A scenery option in the level wins over the choice made from its number.
  const Image background = Scenery::Draw(level.options.value("scenery", Scenery::ForLevel(level.number)), kJigsawSize);
  std::string error;
  auto whole = SvgRenderer::Render(d->source, {.canvas = kJigsawSize, .inset = kInset, .background = &background}, error);
  if (!whole) return out.Fail(name + ".svg: " + error);

  out.Png(folder + "background", background);
  out.Png(folder + "all", *whole);
  out.Png(IconPath(level.number), whole->Downscale(kIconFactor));

  // The tab directions depend on the number alone, so a level is cut the same way on every bake.
  // Level 1 gives 1 * 5 + 3 = 8, where only the fourth bit is set: the top right piece has a tab
  // reaching down, while at the other three cuts the tab belongs to the second piece.
  const JigsawCut cut(level.number);
  nlohmann::json record = {
      {"name", n},
      {"GameType", int(shell::Jigsaw)},
      {"levelNum", level.number},
      {"picture", name},
      {"title", d->title},
      {"levelIcon", IconPath(level.number)},
      {"BG", ""},
      {"LevelBG", ""},
      {"Background", folder + "background"},
      {"AllImage", folder + "all"},
  };
  nlohmann::json rects = nlohmann::json::object();
  for (const PieceName& p : kPieces) {
    out.Png(folder + p.file, cut.Cut(*whole, p.piece));
    record[p.field] = folder + p.file;
    // Layout is y-up from the picture's bottom-left corner.
    const auto [x, y] = JigsawCut::Origin(p.piece);
    // Origin measures down to the piece's top edge, so its height is subtracted too: a top piece
    // with y = 0 starts at kJigsawSize - kPieceSize.
    rects[p.field] = {x, kJigsawSize - y - JigsawCut::kPieceSize, JigsawCut::kPieceSize, JigsawCut::kPieceSize};
  }
  record["pieceRects"] = rects;
  // Both paths get the same record, so every field has to be set before this point.
  out.Json("JigsawBG/" + n, record);
  out.Json("JigsawLevels/" + n, record);
}

}  // namespace bake
