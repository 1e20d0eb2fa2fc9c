#include "tools/ui_art/ui_art_baker.h"

#include <fmt/format.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "tools/bake/svg_renderer.h"

namespace ui_art {
namespace {

std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

bool UiArtBaker::Bake(const std::filesystem::path& svg, const std::filesystem::path& manifest,
                      const std::filesystem::path& png) {
  const std::string name = svg.stem().string();
  const auto entries = nlohmann::json::parse(ReadFile(manifest), nullptr, false);
  if (entries.is_discarded() || !entries.is_object()) {
    fmt::print(stderr, "ui art: {} is not a JSON object\n", manifest.string());
    return false;
  }
  const auto entry = entries.find(name);
  if (entry == entries.end() || !entry->is_object()) {
    fmt::print(stderr, "ui art: {} has no entry for {}\n", manifest.string(), name);
    return false;
  }
  const int width = entry->value("width", 0);
  const int height = entry->value("height", 0);
  // The biggest element is a 2520-wide background; anything far beyond that is a typing error.
  if (width <= 0 || height <= 0 || width > 8192 || height > 8192) {
    fmt::print(stderr, "ui art: {} has no valid size in {}\n", name, manifest.string());
    return false;
  }
  const std::string source = ReadFile(svg);
  if (source.empty()) {
    fmt::print(stderr, "ui art: cannot read {}\n", svg.string());
    return false;
  }
  std::string error;
  auto image = bake::SvgRenderer::Render(source, {.canvas = width, .height = height}, error);
  if (!image) {
    fmt::print(stderr, "ui art: {}: {}\n", name, error);
    return false;
  }
  return image->Save(png);
}

}  // namespace ui_art
