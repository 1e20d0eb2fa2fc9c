// TextLayout: turns UTF-8 text into one texture of laid-out lines. It wraps words to a width, cuts
// each line into runs of one direction and script (FriBidi), has each run shaped in its own direction
// (letters joined, marks on their letters) and places the runs in visual order; it picks a font that
// covers the text and aligns each line. Glyphs are white; the label's colour tints them when drawn.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/backend/font_rasterizer.h"
#include "engine/backend/texture.h"

namespace engine {

struct TextStyle {
  /// A font file name or path; empty: chosen by the text's script.
  std::string font;
  int pixelSize = 32;
  /// Wrap at this width in pixels; 0: only at line breaks.
  int maxWidth = 0;
  float lineSpacing = 1;
  /// Where each line sits in the block: 0 left, 0.5 centre, 1 right.
  float align = 0.5f;
  /// The paragraph direction is right to left (otherwise taken from the first strong letter).
  bool rightToLeft = false;
};

/// A piece of a line shaped in one go: characters in the order typed.
struct TextRun {
  std::u32string text;
  RunShape shape;
};

struct TextBlock {
  std::shared_ptr<Texture> texture;  // null: nothing to draw
  int width = 0, height = 0;         // pixels
  std::vector<std::string> lines;    // each line in visual order, as drawn
  std::string fontFile;
};

class TextLayout {
 public:
  /// Lays `utf8` out with `fonts`; an empty text or a missing font gives an empty block (one log line per font).
  static TextBlock Layout(FontRasterizer& fonts, std::string_view utf8, const TextStyle& style);
  /// One line in visual order with Arabic shaping, as FriBidi reorders it.
  static std::u32string Visual(const std::u32string& logical, bool rightToLeft);
  /// One line cut into runs of one embedding level and script, the runs from left to right.
  static std::vector<TextRun> Runs(const std::u32string& logical, bool rightToLeft);
  static std::u32string DecodeUtf8(std::string_view utf8);
  static std::string EncodeUtf8(const std::u32string& text);
};

}  // namespace engine
