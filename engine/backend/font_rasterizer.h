// The text rasteriser contract: measures and renders one run of UTF-8 text (one direction, one
// script, in the order typed) with a font file at a pixel size, shaped so that letters join and marks
// sit on their letters. A missing font is reported, never a crash.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/backend/texture.h"

namespace engine {

/// How a run is shaped: its direction and its ISO 15924 script tag ("Zyyy": any script).
struct RunShape {
  bool rightToLeft = false;
  const char* script = "Zyyy";
};

class FontRasterizer {
 public:
  virtual ~FontRasterizer() = default;
  /// Whether `file` opens as a font.
  virtual bool Load(const std::string& file) = 0;
  /// Whether the font has a glyph for every code point.
  virtual bool Covers(const std::string& file, std::span<const char32_t> codepoints) = 0;
  /// The distance between baselines at `pixelSize`, in pixels (0 when the font does not open).
  virtual int LineHeight(const std::string& file, int pixelSize) = 0;
  /// The width of `utf8` drawn in one line, in pixels.
  virtual int MeasureWidth(const std::string& file, int pixelSize, std::string_view utf8,
                           const RunShape& shape = {}) = 0;
  /// The rows RenderLine() adds above the font's ascent for ink that reaches higher (0 for most text).
  virtual int RowsAboveAscent(const std::string& file, int pixelSize, std::string_view utf8,
                              const RunShape& shape = {}) = 0;
  /// The line as white pixels with coverage in alpha, at least LineHeight() tall (taller where ink
  /// reaches past the font's ascent or descent); null when nothing can be drawn.
  virtual std::shared_ptr<Texture> RenderLine(const std::string& file, int pixelSize, std::string_view utf8,
                                              const RunShape& shape = {}) = 0;
};

}  // namespace engine
