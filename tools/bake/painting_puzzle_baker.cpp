#include "tools/bake/painting_puzzle_baker.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <optional>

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

}  // namespace

std::optional<Image> PaintingPuzzleBaker::Lines(const std::string& svg, int canvas, std::string& error) {
  // Drawn with unfilled regions, a line that a later region covers (the roof over the chimney) would
  // show through; the ink of the drawing as drawn keeps it hidden. The pieces' own colours reach their
  // outlines, so no zone map is needed to ink light edge pixels.
  auto drawing = SvgRenderer::Render(svg, {.css = kPuzzleLineDrawingCss, .canvas = canvas}, error);
  if (!drawing) return std::nullopt;
  return PaintingBaker::InkOverlay(*drawing, Image());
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
  std::string iconCss;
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
    PixelBounds b = AlphaBounds(*flat);
    if (b.w == 0) return out.Fail(fmt::format("{}.svg: part \"{}\" draws nothing", name, d->parts[std::size_t(i)]));
    if (std::min(b.w, b.h) < kMinPiecePixels)
      return out.Fail(fmt::format("{}.svg: part \"{}\" is only {}x{} px, under {} px for a painting-puzzle piece",
                                  name, d->parts[std::size_t(i)], b.w, b.h, kMinPiecePixels));
    b = {b.x - kPuzzlePieceMargin, b.y - kPuzzlePieceMargin, b.w + 2 * kPuzzlePieceMargin,
         b.h + 2 * kPuzzlePieceMargin};
    const std::string sprite = folder + "piece" + std::to_string(i + 1);
    out.Png(sprite, flat->Crop(b.x, b.y, b.w, b.h));
    // Homes are anchored positions on the board: from its centre, y up, in canvas pixels.
    pieces.push_back({{"name", d->parts[std::size_t(i)]},
                      {"sprite", sprite},
                      {"home", {b.x + b.w / 2.0 - kPuzzleCanvas / 2.0, kPuzzleCanvas / 2.0 - (b.y + b.h / 2.0)}},
                      {"size", {b.w, b.h}}});
    colours.push_back(HexColor(colour));
    for (const SvgRegion& r : d->regions)
      if (r.part == i) iconCss += fmt::format("#{} {{ fill: {}; fill-opacity: {}; }}\n", r.id, hex, kPuzzleIconTint);
  }

  auto lines = Lines(d->source, kPuzzleCanvas, error);
  auto icon = SvgRenderer::Render(d->source, {.css = iconCss, .canvas = kPuzzleIconSize}, error);
  if (!lines || !icon) return out.Fail(name + ".svg: " + error);
  out.Png(folder + "lines", *lines);
  out.Png("SmallIcons/p" + n, *icon);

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
