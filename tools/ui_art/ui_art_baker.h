// UiArtBaker: renders one element of the screen art (assets/ui/<name>.svg) at the size its manifest entry
// gives, as a straight-alpha PNG the game loads as the sprite "UI/<name>".
#pragma once

#include <filesystem>
#include <string>

namespace ui_art {

class UiArtBaker {
 public:
  /// Renders `svg` at its manifest size into `png`; false, with a line on stderr, when the manifest has
  /// no valid entry for the file or librsvg rejects it.
  static bool Bake(const std::filesystem::path& svg, const std::filesystem::path& manifest,
                   const std::filesystem::path& png);
  /// Renders `svg` at the size its root element's `width` and `height` give (the parts of a dancing
  /// character, each drawn at its size in layout units); false, with a line on stderr, when it has none.
  static bool BakeAtOwnSize(const std::filesystem::path& svg, const std::filesystem::path& png);
  /// Renders `svg` scaled to `width` x `height` pixels; false, with a line on stderr, when it cannot.
  static bool BakeAtSize(const std::filesystem::path& svg, int width, int height, const std::filesystem::path& png);
};

}  // namespace ui_art
