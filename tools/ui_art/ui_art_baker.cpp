/*
 * Turns SVG text into PNG files through three entry points that differ in where the pixel size
 * comes from: a JSON manifest, the drawing's root element or the caller. Each one reads the whole
 * file, holds the size to the same bounds and passes both to one helper that renders and saves. No
 * state is kept between calls, and a refused input returns false before the PNG is written.
 */
#include "tools/ui_art/ui_art_baker.h"

#include <fmt/format.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#include "tools/bake/svg_renderer.h"

namespace ui_art {
namespace {

// A file that cannot be opened gives an empty string, not an exception, so callers test for empty
// text. For the manifest the JSON parse catches it, as empty text is not valid JSON.
std::string ReadUiArtFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The biggest element is a 2520-wide background; anything far beyond that is a typing error.
bool ValidUiArtSize(int width, int height) { return width > 0 && height > 0 && width <= 8192 && height <= 8192; }

// `name` serves only the error message. The result is also false when the image renders but cannot
// be saved.
bool RenderUiArt(const std::string& source, const std::string& name, int width, int height,
                 const std::filesystem::path& png) {
  std::string error;
  auto image = bake::SvgRenderer::Render(source, {.canvas = width, .height = height}, error);
  if (!image) {
    fmt::print(stderr, "ui art: {}: {}\n", name, error);
    return false;
  }
  return image->Save(png);
}

// A whole number of the root <svg> element's attribute `key` (0 when it has none).
int RootAttribute(const std::string& source, const char* key) {
  std::smatch root;
  // Confines the search to the opening tag, so a width on an inner shape is not taken for the
  // drawing's own.
  if (!std::regex_search(source, root, std::regex("<svg\\b[^>]*>"))) return 0;
  const std::string tag = root.str();
  std::smatch value;
  // The leading whitespace keeps `width` from matching inside `stroke-width`. Whole pixels only:
  // "240" and "240px" give 240, while "100%" and "12.5" do not match and give 0, which the size
  // check then refuses.
  if (!std::regex_search(tag, value, std::regex(std::string("\\s") + key + "=\"([0-9]+)(px)?\""))) return 0;
  return std::stoi(value[1].str());
}

}  // namespace

bool UiArtBaker::Bake(const std::filesystem::path& svg, const std::filesystem::path& manifest,
                      const std::filesystem::path& png) {
  const std::string name = svg.stem().string();
  // With exceptions turned off, malformed JSON comes back as a discarded value, tested next.
  const auto entries = nlohmann::json::parse(ReadUiArtFile(manifest), nullptr, false);
  if (entries.is_discarded() || !entries.is_object()) {
    fmt::print(stderr, "ui art: {} is not a JSON object\n", manifest.string());
    return false;
  }
  const auto entry = entries.find(name);
  if (entry == entries.end() || !entry->is_object()) {
    fmt::print(stderr, "ui art: {} has no entry for {}\n", manifest.string(), name);
    return false;
  }
  // A missing key reads as 0, so an entry lacking either side fails the size check.
  const int width = entry->value("width", 0);
  const int height = entry->value("height", 0);
  if (!ValidUiArtSize(width, height)) {
    fmt::print(stderr, "ui art: {} has no valid size in {}\n", name, manifest.string());
    return false;
  }
  const std::string source = ReadUiArtFile(svg);
  if (source.empty()) {
    fmt::print(stderr, "ui art: cannot read {}\n", svg.string());
    return false;
  }
  return RenderUiArt(source, name, width, height, png);
}

bool UiArtBaker::BakeAtOwnSize(const std::filesystem::path& svg, const std::filesystem::path& png) {
  const std::string source = ReadUiArtFile(svg);
  if (source.empty()) {
    fmt::print(stderr, "ui art: cannot read {}\n", svg.string());
    return false;
  }
  const int width = RootAttribute(source, "width");
  const int height = RootAttribute(source, "height");
  if (!ValidUiArtSize(width, height)) {
    fmt::print(stderr, "ui art: {} has no valid width and height in pixels\n", svg.string());
    return false;
  }
  return RenderUiArt(source, svg.stem().string(), width, height, png);
}

bool UiArtBaker::BakeAtSize(const std::filesystem::path& svg, int width, int height, const std::filesystem::path& png) {
  const std::string source = ReadUiArtFile(svg);
  if (source.empty() || !ValidUiArtSize(width, height)) {
    fmt::print(stderr, "ui art: cannot render {} at {}x{}\n", svg.string(), width, height);
    return false;
  }
  return RenderUiArt(source, svg.stem().string(), width, height, png);
}

}  // namespace ui_art
