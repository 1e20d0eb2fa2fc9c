#include "tools/bake/painting_baker.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "game/shell/base/game_type.h"
#include "tools/bake/svg_renderer.h"

namespace bake {
namespace {

constexpr int kPaintingSize = 1024;
constexpr int kPaintingIconSize = 256;
// The completion check counts pixels brighter than 245 as unpainted: anything the brush cannot reach
// must stay below it.
constexpr float kUnpaintableMaxLuminance = 240;

constexpr std::string_view kLineCss = ".region { fill: #ffffff; }";
// The drawings' outlines and details (assets/pictures/README.md).
constexpr engine::Color32 kInk{0x1d, 0x23, 0x30, 255};

std::string ZoneCss(const SvgDrawing& d, const std::vector<engine::Color32>& zones) {
  std::string css = "* { shape-rendering: crispEdges; } .region { stroke: #000000; }\n";
  for (std::size_t i = 0; i < d.regions.size(); ++i) {
    const engine::Color32 c = zones[i];
    css += fmt::format("#{} {{ fill: #{:02x}{:02x}{:02x}; }}\n", d.regions[i].id, c.r, c.g, c.b);
  }
  return css;
}

nlohmann::json Vec2Json(const nlohmann::json& options, const char* key, double x, double y) {
  if (options.contains(key) && options[key].is_array() && options[key].size() == 2) return options[key];
  return nlohmann::json::array({x, y});
}

// Regions a small finger can fill: each should show as one area of at least about 40 x 40 pixels.
// A region split in two (by a detail or a later region) needs two strokes; one hidden entirely can
// never be painted. These are warnings for the picture's author, not errors.
void CheckZones(const SvgDrawing& d, const std::vector<engine::Color32>& zones, const Image& map) {
  const int w = map.width, h = map.height;
  std::vector<int> label(std::size_t(w) * h, -1);
  std::vector<int> areas(zones.size(), 0), largest(zones.size(), 0);
  std::vector<PixelBounds> bounds(zones.size());
  std::vector<int> stack;
  for (int start = 0; start < w * h; ++start) {
    if (label[std::size_t(start)] >= 0) continue;
    const engine::Color32 c = map.pixels[std::size_t(start)];
    auto zone = std::find(zones.begin(), zones.end(), c);
    if (zone == zones.end()) continue;
    const std::size_t z = std::size_t(zone - zones.begin());
    int size = 0, minX = w, minY = h, maxX = 0, maxY = 0;
    stack.assign(1, start);
    label[std::size_t(start)] = int(z);
    while (!stack.empty()) {
      const int i = stack.back();
      stack.pop_back();
      ++size;
      const int x = i % w, y = i / w;
      minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
      const int next[4] = {x > 0 ? i - 1 : -1, x + 1 < w ? i + 1 : -1, y > 0 ? i - w : -1, y + 1 < h ? i + w : -1};
      for (int n : next)
        if (n >= 0 && label[std::size_t(n)] < 0 && map.pixels[std::size_t(n)] == c) {
          label[std::size_t(n)] = int(z);
          stack.push_back(n);
        }
    }
    // Specks of a few pixels (between two strokes) are not worth a warning.
    if (size >= 400) ++areas[z];
    if (size > largest[z]) {
      largest[z] = size;
      bounds[z] = {minX, minY, maxX - minX + 1, maxY - minY + 1};
    }
  }
  for (std::size_t z = 0; z < zones.size(); ++z) {
    const std::string& id = d.regions[z].id;
    if (largest[z] == 0)
      fmt::print(stderr, "bake: warning: {}.svg: region \"{}\" is hidden: it cannot be painted\n", d.name, id);
    else if (areas[z] > 1)
      fmt::print(stderr, "bake: warning: {}.svg: region \"{}\" shows as {} separate areas\n", d.name, id, areas[z]);
    else if (bounds[z].w < 34 || bounds[z].h < 34)
      fmt::print(stderr, "bake: warning: {}.svg: region \"{}\" paints only {}x{} px\n", d.name, id, bounds[z].w,
                 bounds[z].h);
  }
}

}  // namespace

int PaintingBaker::MaxRegions() { return 27; }

Image PaintingBaker::InkOverlay(const Image& line, const Image& zoneMap) {
  Image overlay(line.width, line.height);
  const float inkLuminance = Luminance(kInk);
  for (std::size_t i = 0; i < line.pixels.size(); ++i) {
    const engine::Color32 p = line.pixels[i];
    if (p.a == 0) continue;
    // An opaque pixel is ink over a white region by (255 - L) / (255 - ink's L); an edge towards the
    // outside is ink with the pixel's own alpha.
    float ink = std::clamp((255.0f - Luminance(p)) / (255.0f - inkLuminance), 0.0f, 1.0f) * (float(p.a) / 255.0f);
    const engine::Color32 z = i < zoneMap.pixels.size() ? zoneMap.pixels[i] : engine::Color32{};
    if (z.a > 10 && z.r == 0 && z.g == 0 && z.b == 0) ink = 1;
    const auto a = std::uint8_t(std::lround(ink * 255));
    if (a > 0) overlay.pixels[i] = {kInk.r, kInk.g, kInk.b, a};
  }
  return overlay;
}

std::vector<engine::Color32> PaintingBaker::ZoneColours(int regions) {
  // Three levels per channel, 80 apart: 27 colours, none black. Stepping by 10 (coprime with 27)
  // keeps neighbouring regions, which are usually drawn one after another, far apart in colour.
  static constexpr std::uint8_t kLevels[3] = {60, 140, 220};
  std::vector<engine::Color32> out;
  for (int i = 0; i < std::min(regions, MaxRegions()); ++i) {
    const int k = (i * 10 + 5) % 27;
    out.push_back({kLevels[k / 9], kLevels[(k / 3) % 3], kLevels[k % 3], 255});
  }
  return out;
}

void PaintingBaker::Bake(BakeContext& context, const LevelEntry& level, UnitWriter& out) {
  const std::string& name = level.pictures.front();
  const SvgDrawing* d = context.Drawing(name);
  if (!d) return out.Fail(context.DrawingError(name));
  if (int(d->regions.size()) > MaxRegions())
    return out.Fail(fmt::format("{}.svg has {} regions, more than {}", name, d->regions.size(), MaxRegions()));
  const std::vector<engine::Color32> zones = ZoneColours(int(d->regions.size()));
  const std::string n = std::to_string(level.number);

  std::string error;
  const std::string zoneCss = ZoneCss(*d, zones);
  auto zoneMap = SvgRenderer::Render(d->source, {.css = zoneCss, .canvas = kPaintingSize}, error);
  auto line = SvgRenderer::Render(d->source, {.css = kLineCss, .canvas = kPaintingSize}, error);
  auto icon = SvgRenderer::Render(d->source, {.css = kLineCss, .canvas = kPaintingIconSize}, error);
  if (!zoneMap || !line || !icon) return out.Fail(name + ".svg: " + error);

  // Hard edges give exact colours, but strokes and details come out in their drawn colour: every
  // opaque pixel that is not a zone colour is an outline, and outlines are black in a zone map.
  const std::set<std::uint32_t> zoneWords = [&] {
    std::set<std::uint32_t> s;
    for (auto c : zones) s.insert(c.Word());
    return s;
  }();
  for (engine::Color32& p : zoneMap->pixels) {
    if (p.a < 128) p = {};
    else if (!zoneWords.count(engine::Color32{p.r, p.g, p.b, 255}.Word())) p = {0, 0, 0, 255};
    else p.a = 255;
  }

  const Image lines = InkOverlay(*line, *zoneMap);

  // The antialiased line drawing and the hard-edged zone map disagree along the edges by a pixel:
  // a near-white pixel that the zone map calls outline could never be painted, so dim it.
  for (std::size_t i = 0; i < line->pixels.size(); ++i) {
    engine::Color32& p = line->pixels[i];
    if (p.a == 0) {
      p = {};
      continue;
    }
    const engine::Color32 z = zoneMap->pixels[i];
    const bool paintable = z.a > 10 && !(z.r == 0 && z.g == 0 && z.b == 0);
    const float lum = Luminance(p);
    if (!paintable && lum > kUnpaintableMaxLuminance) {
      const float k = kUnpaintableMaxLuminance / lum;
      p = {std::uint8_t(p.r * k), std::uint8_t(p.g * k), std::uint8_t(p.b * k), p.a};
    }
  }
  CheckZones(*d, zones, *zoneMap);
  for (engine::Color32& p : icon->pixels)
    if (p.a == 0) p = {};

  out.Png("OutLines/p_" + n, *line);
  out.Png("ColorZones/" + n + "_color", *zoneMap);
  out.Png("SmallIcons/p" + n, *icon);
  out.Png("OutLines/lines_" + n, lines);

  nlohmann::json colours = nlohmann::json::array(), zoneList = nlohmann::json::array();
  for (auto c : d->palette) colours.push_back(HexColor(c));
  for (auto c : zones) zoneList.push_back(HexColor(c));
  const nlohmann::json& o = level.options;
  out.Json("PaintingBG/" + n, {
                                  {"name", n},
                                  {"GameType", int(shell::Painting)},
                                  {"levelNum", level.number},
                                  {"kind", o.value("kind", "brush")},
                                  {"picture", name},
                                  {"title", d->title},
                                  {"levelIcon", "SmallIcons/p" + n},
                                  {"linesOnly", "OutLines/lines_" + n},
                                  {"BG", ""},
                                  {"LevelBG", ""},
                                  {"offset", Vec2Json(o, "offset", 0, 0)},
                                  {"Scale", Vec2Json(o, "Scale", 0.85, 0.85)},
                                  {"mainImageScale", o.value("mainImageScale", 1.0)},
                                  {"Colors", colours},
                                  {"Zones", zoneList},
                              });
}

}  // namespace bake
