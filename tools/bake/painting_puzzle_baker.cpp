#include "tools/bake/painting_puzzle_baker.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include "engine/gfx/pixel_ops.h"
#include "game/shell/base/game_type.h"
#include "tools/bake/painting_baker.h"
#include "tools/bake/svg_renderer.h"

namespace bake {
namespace {

constexpr int kPuzzleCanvas = 1024;
constexpr int kPuzzleIconSize = 256;
constexpr int kPuzzlePieceMargin = 2;
// The tile's hint of each piece's colour, as faint as the unfilled pieces on the board.
constexpr double kPuzzleIconTint = 0.35;
// The drawing with its regions white, which the lines are read from as the child would see them.
constexpr std::string_view kPuzzleLineDrawingCss = ".region { fill: #ffffff; }";

// The colour a part shows most of, as drawn (hard edges, so each pixel is one region's fill).
engine::Color32 MainColourOfPart(const SvgDrawing& d, int part, const Image& asDrawn) {
  std::map<std::uint32_t, int> counts;
  std::vector<engine::Color32> fills;
  for (const SvgRegion& r : d.regions)
    if (r.part == part) fills.push_back(r.fill);
  for (const engine::Color32& p : asDrawn.pixels) {
    if (p.a < 255) continue;
    const engine::Color32 opaque{p.r, p.g, p.b, 255};
    if (std::find(fills.begin(), fills.end(), opaque) != fills.end()) ++counts[opaque.Word()];
  }
  engine::Color32 best = fills.empty() ? engine::Color32{255, 255, 255, 255} : fills.front();
  int bestCount = -1;
  for (const engine::Color32& f : fills)
    if (counts[f.Word()] > bestCount) best = f, bestCount = counts[f.Word()];
  return best;
}

// The tile's icon: the pieces faintly tinted, as an unfilled board shows them, the lines above.
Image PuzzleIcon(const std::vector<Image>& visiblePieces, const Image& lines) {
  Image board(lines.width, lines.height);
  for (const Image& piece : visiblePieces)
    for (std::size_t p = 0; p < board.pixels.size() && p < piece.pixels.size(); ++p)
      if (const engine::Color32 c = piece.pixels[p]; c.a)  // the pieces no longer overlap
        board.pixels[p] = {c.r, c.g, c.b, std::uint8_t(std::lround(c.a * kPuzzleIconTint))};
  for (std::size_t p = 0; p < board.pixels.size(); ++p)
    board.pixels[p] = engine::PixelOps::BlendOver(board.pixels[p], lines.pixels[p]);
  return board.Downscale(kPuzzleCanvas / kPuzzleIconSize);
}

}  // namespace

std::optional<Image> PaintingPuzzleBaker::Lines(const std::string& svg, int canvas, std::string& error) {
  // Drawn with unfilled regions, a line that a later region covers (the roof over the chimney) would
  // show through; the ink of the drawing as drawn keeps it hidden. The pieces' own colours reach their
  // outlines, so no zone map is needed to ink light edge pixels.
  auto drawing = SvgRenderer::Render(svg, {.css = kPuzzleLineDrawingCss, .canvas = canvas}, error);
  if (!drawing) return std::nullopt;
  return PaintingBaker::InkOverlay(*drawing, Image());
}

void PaintingPuzzleBaker::KeepVisible(std::vector<Image>& pieces, const std::vector<Image>& drawn,
                                      const std::vector<engine::Color32>& colours) {
  const std::size_t n = std::min({pieces.size(), drawn.size(), colours.size()});
  if (n == 0) return;
  const std::size_t size = pieces[0].pixels.size();
  for (std::size_t i = 0; i < n; ++i)
    if (pieces[i].pixels.size() != size || drawn[i].pixels.size() != size) return;  // not one canvas
  for (std::size_t p = 0; p < size; ++p) {
    // The part drawn in front here, and the piece that covers most of the pixel (the front one on a tie).
    std::ptrdiff_t front = -1, most = -1;
    int touching = 0;
    for (std::size_t i = 0; i < n; ++i) {
      if (drawn[i].pixels[p].a >= 128) front = std::ptrdiff_t(i);
      const std::uint8_t a = pieces[i].pixels[p].a;
      if (a == 0) continue;
      ++touching;
      if (most < 0 || a >= pieces[std::size_t(most)].pixels[p].a) most = std::ptrdiff_t(i);
    }
    const std::ptrdiff_t keeper = front >= 0 ? front : most;
    if (keeper < 0) continue;
    for (std::size_t i = 0; i < n; ++i)
      if (std::ptrdiff_t(i) != keeper) pieces[i].pixels[p] = {};
    // Where pieces meet, the front one fills the pixel: their soft edges would leave a fainter seam.
    if (front >= 0 && touching > 1) {
      const engine::Color32 c = colours[std::size_t(front)];
      pieces[std::size_t(front)].pixels[p] = {c.r, c.g, c.b, 255};
    }
  }
}

engine::Color32 PaintingPuzzleBaker::PieceColour(engine::Color32 colour, const std::vector<engine::Color32>& palette,
                                                 const std::vector<engine::Color32>& used) {
  auto nearest = [&](bool freeOnly) {
    std::optional<engine::Color32> best;
    long bestDistance = -1;
    for (const engine::Color32& p : palette) {
      const engine::Color32 opaque{p.r, p.g, p.b, 255};
      if (freeOnly && std::count(used.begin(), used.end(), opaque) >= kMaxPiecesPerColour) continue;
      const long dr = long(p.r) - colour.r, dg = long(p.g) - colour.g, db = long(p.b) - colour.b;
      const long distance = dr * dr + dg * dg + db * db;
      if (bestDistance < 0 || distance < bestDistance) best = opaque, bestDistance = distance;
    }
    return best;
  };
  if (auto c = nearest(true)) return *c;
  return nearest(false).value_or(colour);
}

void PaintingPuzzleBaker::Bake(BakeContext& context, const LevelEntry& level, UnitWriter& out) {
  const std::string& name = level.pictures.front();
  const SvgDrawing* d = context.Drawing(name);
  if (!d) return out.Fail(context.DrawingError(name));
  const int parts = int(d->parts.size());
  if (parts < kMinPieces || parts > kMaxPieces)
    return out.Fail(fmt::format("{}.svg has {} parts; a painting puzzle needs {} to {} pieces", name, parts,
                                kMinPieces, kMaxPieces));
  const std::string n = std::to_string(level.number);
  const std::string folder = "PaintingPuzzles/" + n + "/";

  std::string error;
  nlohmann::json pieces = nlohmann::json::array(), colours = nlohmann::json::array();
  std::vector<engine::Color32> used;
  std::vector<Image> flats, drawn;
  std::vector<PixelBounds> bounds;
  for (int i = 0; i < parts; ++i) {
    const std::string layer = "#" + d->parts[std::size_t(i)];
    auto asDrawn = SvgRenderer::Render(
        d->source, {.css = "* { shape-rendering: crispEdges; }", .canvas = kPuzzleCanvas, .layer = layer}, error);
    if (!asDrawn) return out.Fail(name + ".svg: " + error);
    const engine::Color32 colour = PieceColour(MainColourOfPart(*d, i, *asDrawn), d->palette, used);
    used.push_back(colour);
    const std::string hex = fmt::format("#{:02x}{:02x}{:02x}", colour.r, colour.g, colour.b);
    // The whole part, outlines included, in its one colour: the lines are drawn above it on the board.
    auto flat = SvgRenderer::Render(d->source,
                                    {.css = fmt::format(".region {{ fill: {0}; stroke: {0}; }}", hex),
                                     .canvas = kPuzzleCanvas,
                                     .layer = layer},
                                    error);
    if (!flat) return out.Fail(name + ".svg: " + error);
    // Where antialiased edges overlap, cairo's rounding leaves opaque pixels a level off the colour; the
    // piece's colour is read from its first opaque pixel, so every pixel takes the exact colour (the
    // edges keep their coverage in alpha).
    for (engine::Color32& p : flat->pixels) p = p.a ? engine::Color32{colour.r, colour.g, colour.b, p.a} : engine::Color32{};
    // The piece keeps the whole part's rectangle and place, what a later part covers left transparent.
    PixelBounds b = AlphaBounds(*flat);
    if (b.w == 0) return out.Fail(fmt::format("{}.svg: part \"{}\" draws nothing", name, d->parts[std::size_t(i)]));
    if (std::min(b.w, b.h) < kMinPiecePixels)
      return out.Fail(fmt::format("{}.svg: part \"{}\" is only {}x{} px, under {} px for a painting-puzzle piece",
                                  name, d->parts[std::size_t(i)], b.w, b.h, kMinPiecePixels));
    bounds.push_back({b.x - kPuzzlePieceMargin, b.y - kPuzzlePieceMargin, b.w + 2 * kPuzzlePieceMargin,
                      b.h + 2 * kPuzzlePieceMargin});
    flats.push_back(std::move(*flat));
    drawn.push_back(std::move(*asDrawn));
  }
  // Unfilled pieces are drawn faint: a part under another (the wall under the roof) would show through
  // it as a darker band.
  KeepVisible(flats, drawn, used);
  drawn.clear();

  for (int i = 0; i < parts; ++i) {
    const Image& flat = flats[std::size_t(i)];
    if (AlphaBounds(flat).w == 0)
      return out.Fail(fmt::format("{}.svg: part \"{}\" is hidden by the parts in front of it", name,
                                  d->parts[std::size_t(i)]));
    const PixelBounds& b = bounds[std::size_t(i)];
    const std::string sprite = folder + "piece" + std::to_string(i + 1);
    out.Png(sprite, flat.Crop(b.x, b.y, b.w, b.h));
    // Homes are anchored positions on the board: from its centre, y up, in canvas pixels.
    pieces.push_back({{"name", d->parts[std::size_t(i)]},
                      {"sprite", sprite},
                      {"home", {b.x + b.w / 2.0 - kPuzzleCanvas / 2.0, kPuzzleCanvas / 2.0 - (b.y + b.h / 2.0)}},
                      {"size", {b.w, b.h}}});
    colours.push_back(HexColor(used[std::size_t(i)]));
  }

  auto lines = Lines(d->source, kPuzzleCanvas, error);
  if (!lines) return out.Fail(name + ".svg: " + error);
  out.Png(folder + "lines", *lines);
  out.Png("SmallIcons/p" + n, PuzzleIcon(flats, *lines));

  out.Json("PaintingPuzzles/" + n, {
                                       {"name", n},
                                       {"level", level.number},
                                       {"picture", name},
                                       {"title", d->title},
                                       {"size", {kPuzzleCanvas, kPuzzleCanvas}},
                                       {"lines", folder + "lines"},
                                       {"pieces", pieces},
                                   });
  out.Json("PaintingBG/" + n, {
                                  {"name", n},
                                  {"GameType", int(shell::Painting)},
                                  {"levelNum", level.number},
                                  {"kind", "puzzle"},
                                  {"picture", name},
                                  {"title", d->title},
                                  {"levelIcon", "SmallIcons/p" + n},
                                  {"BG", ""},
                                  {"LevelBG", ""},
                                  {"Colors", colours},
                              });
}

}  // namespace bake
