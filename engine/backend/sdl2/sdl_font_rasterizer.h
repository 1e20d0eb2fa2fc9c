// FontRasterizer on SDL_ttf: one TTF_Font per file and pixel size, opened on first use. Each run is
// shaped by HarfBuzz inside SDL_ttf in the run's own direction and script.
#pragma once

#include <SDL_ttf.h>

#include <map>
#include <set>
#include <string>

#include "engine/backend/font_rasterizer.h"

namespace engine::sdl {

class SdlFontRasterizer : public FontRasterizer {
 public:
  SdlFontRasterizer();
  ~SdlFontRasterizer() override;

  bool Load(const std::string& file) override;
  bool Covers(const std::string& file, std::span<const char32_t> codepoints) override;
  int LineHeight(const std::string& file, int pixelSize) override;
  int MeasureWidth(const std::string& file, int pixelSize, std::string_view utf8, const RunShape& shape = {}) override;
  int RowsAboveAscent(const std::string& file, int pixelSize, std::string_view utf8,
                      const RunShape& shape = {}) override;
  std::shared_ptr<Texture> RenderLine(const std::string& file, int pixelSize, std::string_view utf8,
                                      const RunShape& shape = {}) override;

 private:
  TTF_Font* Font(const std::string& file, int pixelSize);
  /// The font set up to shape a run as `shape` says; null when it does not open.
  TTF_Font* ShapedFont(const std::string& file, int pixelSize, const RunShape& shape);

  bool ready_ = false;
  std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
  std::set<std::string> failed_;
};

}  // namespace engine::sdl
