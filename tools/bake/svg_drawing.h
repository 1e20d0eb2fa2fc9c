// SvgDrawing: what the bake needs to know of one drawing of the picture library (assets/pictures):
// its title, painting palette, paintable regions (id, colour, part) and Mixup parts, read with libxml2.
// Rendering is SvgRenderer's job; this only reads the structure.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace bake {

struct SvgRegion {
  std::string id;
  engine::Color32 fill;
  /// Index into SvgDrawing::parts.
  int part = -1;
};

struct SvgDrawing {
  std::string name;   // file stem: "fire_truck"
  std::string title;  // "Fire truck"
  std::string source; // the file's bytes
  std::vector<engine::Color32> palette;
  std::vector<std::string> parts;  // "part-..." ids, back to front
  std::vector<SvgRegion> regions;  // in document order
  /// The id of the class="details" group ("" when the drawing has none).
  std::string details;
  /// Format deviations worth a look (the bake prints them; they do not stop it).
  std::vector<std::string> warnings;

  /// Reads `file`; nothing (with `error` set) when it is missing, not XML or has no regions.
  static std::optional<SvgDrawing> Read(const std::filesystem::path& file, std::string& error);
};

/// "#rrggbb" (or "#rgb") to an opaque colour; nothing when it is not one.
std::optional<engine::Color32> ParseHexColor(std::string_view text);

}  // namespace bake
