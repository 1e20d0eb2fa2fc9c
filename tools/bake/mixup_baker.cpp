/*
 * Bakes one level by breaking a drawing into its parts, each rendered alone on a canvas of the
 * same size, so that pixel positions agree between the parts, the details and the whole picture.
 * Each part gets the details painted onto it, is cropped to its visible pixels and is listed with
 * the place it belongs to. The shared pictures and two JSON records follow once every part has
 * succeeded. The first failure is reported through the UnitWriter and ends the bake of the level.
 */
#include "tools/bake/mixup_baker.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>

#include "game/shell/base/game_type.h"
#include "tools/bake/svg_renderer.h"

namespace bake {
namespace {

constexpr int kMixupSize = 1024;
constexpr int kMixupIconSize = 256;
constexpr int kPieceMargin = 2;
// Pieces narrower than this on the board (layout units, at the template's scale) are hard for small
// fingers to pick up.
constexpr double kMinPieceSide = 120;

}  // namespace

// The level needs at least one picture, so an empty slot must not be passed in; LevelPlan::Read
// ensures this for the other entries.
void MixupBaker::Bake(BakeContext& context, const LevelEntry& level, UnitWriter& out) {
  const std::string& name = level.pictures.front();
  const SvgDrawing* d = context.Drawing(name);
  if (!d) return out.Fail(context.DrawingError(name));
  if (d->parts.empty()) return out.Fail(name + ".svg has no class=\"part\" groups to break into pieces");
  const std::string n = std::to_string(level.number);
  const std::string folder = "MixupPieces/" + n + "/";

  std::string error;
  auto whole = context.FullColour(name, kMixupSize, error);
  auto icon = context.FullColour(name, kMixupIconSize, error);
  if (!whole || !icon) return out.Fail(error);

  Image silhouette(kMixupSize, kMixupSize);
  // White with the picture's own alpha, so the silhouette keeps the same soft edges.
  for (std::size_t i = 0; i < whole->pixels.size(); ++i)
    if (whole->pixels[i].a) silhouette.pixels[i] = {255, 255, 255, whole->pixels[i].a};

  // Details (eyes, smiles) belong to no part; each piece shows the ones drawn over it, so that a
  // piece carries its face while it is away from the picture.
  std::optional<Image> details;
  if (!d->details.empty()) {
    details = SvgRenderer::Render(d->source, {.canvas = kMixupSize, .layer = "#" + d->details}, error);
    if (!details) return out.Fail(name + ".svg: " + error);
  }

  const nlohmann::json& o = level.options;
  const double boardScale = o.value("scale", 0.8);
  nlohmann::json pieces = nlohmann::json::array();
  for (std::size_t i = 0; i < d->parts.size(); ++i) {
    auto layer = SvgRenderer::Render(d->source, {.canvas = kMixupSize, .layer = "#" + d->parts[i]}, error);
    if (!layer) return out.Fail(name + ".svg: " + error);
    if (details)
      for (std::size_t p = 0; p < layer->pixels.size(); ++p) {
        engine::Color32& c = layer->pixels[p];
        const engine::Color32 k = details->pixels[p];
        // A detail shows only where the part itself has pixels; the part's alpha is kept, so its
        // outline does not grow.
        if (c.a == 0 || k.a == 0) continue;
        auto mix = [&](std::uint8_t over, std::uint8_t under) {
          // Adding 127 rounds to the nearest value instead of down: 200 over 100 at alpha 128
          // gives 38427 / 255, which is 150.
          return std::uint8_t((over * k.a + under * (255 - k.a) + 127) / 255);
        };
        c = {mix(k.r, c.r), mix(k.g, c.g), mix(k.b, c.b), c.a};
      }
    // librsvg's geometry queries are wrong for transformed groups: the rendered pixels tell the truth.
    PixelBounds b = AlphaBounds(*layer);
    // This has to come before the margin is added, which would make an empty part 4 pixels wide.
    if (b.w == 0) return out.Fail(fmt::format("{}.svg: part \"{}\" draws nothing", name, d->parts[i]));
    // At the default scale of 0.8 a part needs 150 pixels on its shorter side, as 150 * 0.8 = 120.
    // A scale above 1 does not lower the limit below 120 pixels.
    if (std::min(b.w, b.h) * std::min(boardScale, 1.0) < kMinPieceSide)
      fmt::print(stderr,
                 "bake: warning: {}.svg: part \"{}\" is only {}x{} px, under {} units on the board; enlarge it "
                 "or join it to a neighbour\n",
                 name, d->parts[i], b.w, b.h, kMinPieceSide);
    // The margin is equal on all sides, so the centre, and with it the home, does not move. A part
    // at (100, 200) of 300 x 240 becomes (98, 198) of 304 x 244, with its home at (-262, 192).
    b = {b.x - kPieceMargin, b.y - kPieceMargin, b.w + 2 * kPieceMargin, b.h + 2 * kPieceMargin};
    const std::string sprite = folder + "piece" + std::to_string(i + 1);
    out.Png(sprite, layer->Crop(b.x, b.y, b.w, b.h));
    // Homes are anchored positions on the board: from its centre, y up, in canvas pixels.
    pieces.push_back({{"name", d->parts[i]},
                      {"sprite", sprite},
                      {"home", {b.x + b.w / 2.0 - kMixupSize / 2.0, kMixupSize / 2.0 - (b.y + b.h / 2.0)}},
                      {"size", {b.w, b.h}}});
  }

  out.Png(folder + "whole", *whole);
  out.Png(folder + "silhouette", silhouette);
  out.Png("Icons/" + n, *icon);

  std::string target = HexColor(d->regions.front().fill);
  // A targetColor that is not a string or does not parse is ignored without a message, and the
  // first region's fill stays.
  if (o.contains("targetColor") && o["targetColor"].is_string())
    if (auto c = ParseHexColor(o["targetColor"].get<std::string>())) target = HexColor(*c);
  out.Json("MixupBoards/m" + n, {
                                    {"name", "m" + n},
                                    {"level", level.number},
                                    {"picture", name},
                                    {"title", d->title},
                                    {"size", {kMixupSize, kMixupSize}},
                                    {"scale", boardScale},
                                    {"xPositionCorrection", o.value("xPositionCorrection", 0.0)},
                                    {"fillImage", folder + "whole"},
                                    {"silhouette", folder + "silhouette"},
                                    {"targetColor", target},
                                    {"clip", o.value("clip", "Voice_" + name)},
                                    {"pieces", pieces},
                                });
  out.Json("MergeBG/" + n, {
                               {"name", n},
                               {"GameType", int(shell::Merge)},
                               {"levelNum", level.number},
                               {"picture", name},
                               {"title", d->title},
                               {"levelIcon", "Icons/" + n},
                               {"BG", ""},
                               {"LevelBG", o.value("LevelBG", "")},
                           });
}

}  // namespace bake
