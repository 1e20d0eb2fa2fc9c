// FontRasterizer on SDL_ttf: one TTF_Font per file and pixel size, opened on first use. The text it
// gets is already in visual order, so it is laid out strictly left to right.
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
  int MeasureWidth(const std::string& file, int pixelSize, std::string_view utf8) override;
  std::shared_ptr<Texture> RenderLine(const std::string& file, int pixelSize, std::string_view utf8) override;

 private:
  TTF_Font* Font(const std::string& file, int pixelSize);

  bool ready_ = false;
  std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
  std::set<std::string> failed_;
};

}  // namespace engine::sdl
