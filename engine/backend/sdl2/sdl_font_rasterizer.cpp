/*
 * Measures and draws single runs of text with SDL_ttf. Font opens and caches one font per file and
 * pixel size, and ShapedFont sets the run's direction and script on that shared object before each
 * measurement or rendering. RenderLine turns SDL's top-down surface into a bottom-up white
 * texture, and RowsAboveAscent inspects such textures to find how far ink rises above the font's
 * box. A font that does not open yields null, zero or false instead of an error.
 */
#include "engine/backend/sdl2/sdl_font_rasterizer.h"

#include <algorithm>
#include <cstring>

#include "engine/backend/sdl2/sdl_backends.h"
#include "engine/core/log.h"
#include "engine/gfx/text_layout.h"

namespace engine::sdl {

SdlFontRasterizer::SdlFontRasterizer() {
  ready_ = TTF_Init() == 0;
  if (!ready_) Log::Error("text: SDL_ttf does not start: {}", TTF_GetError());
}

SdlFontRasterizer::~SdlFontRasterizer() {
  // Fonts have to be closed before TTF_Quit shuts the library down.
  for (auto& [key, font] : fonts_) TTF_CloseFont(font);
  if (ready_) TTF_Quit();
}

TTF_Font* SdlFontRasterizer::Font(const std::string& file, int pixelSize) {
  if (!ready_ || pixelSize <= 0 || failed_.count(file)) return nullptr;
  auto key = std::make_pair(file, pixelSize);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  TTF_Font* font = TTF_OpenFont(file.c_str(), pixelSize);
  if (!font) {
    Log::Error("text: cannot open the font {}: {}", file, TTF_GetError());
    // Remembered by file, not by size: every later request for this file returns null, and the
    // failure is logged once.
    failed_.insert(file);
    return nullptr;
  }
  fonts_[key] = font;
  return font;
}

TTF_Font* SdlFontRasterizer::ShapedFont(const std::string& file, int pixelSize, const RunShape& shape) {
  TTF_Font* font = Font(file, pixelSize);
  if (!font) return nullptr;
  // The shaper's settings belong to the font object, which every run with this file and size shares.
  TTF_SetFontDirection(font, shape.rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
  // The previous run's script stays on the font, so a run that names none must set the common
  // script, "Zyyy", itself. It also stands in for a name SDL_ttf rejects.
  if (TTF_SetFontScriptName(font, shape.script ? shape.script : "Zyyy") != 0) TTF_SetFontScriptName(font, "Zyyy");
  return font;
}

bool SdlFontRasterizer::Load(const std::string& file) { return Font(file, 16) != nullptr; }

bool SdlFontRasterizer::Covers(const std::string& file, std::span<const char32_t> codepoints) {
  TTF_Font* font = Font(file, 16);
  if (!font) return false;
  // Spaces and control characters up to 0x20 count as covered, and so does an empty list.
  for (char32_t c : codepoints)
    if (c > 0x20 && !TTF_GlyphIsProvided32(font, Uint32(c))) return false;
  return true;
}

int SdlFontRasterizer::LineHeight(const std::string& file, int pixelSize) {
  TTF_Font* font = Font(file, pixelSize);
  return font ? TTF_FontLineSkip(font) : 0;
}

int SdlFontRasterizer::MeasureWidth(const std::string& file, int pixelSize, std::string_view utf8,
                                    const RunShape& shape) {
  TTF_Font* font = ShapedFont(file, pixelSize, shape);
  if (!font || utf8.empty()) return 0;
  // A string_view need not end in a null, which SDL_ttf's C functions require.
  std::string text(utf8);
  int w = 0, h = 0;
  return TTF_SizeUTF8(font, text.c_str(), &w, &h) == 0 ? w : 0;
}

int SdlFontRasterizer::RowsAboveAscent(const std::string& file, int pixelSize, std::string_view utf8,
                                       const RunShape& shape) {
  TTF_Font* font = ShapedFont(file, pixelSize, shape);
  if (!font || utf8.empty()) return 0;
  std::string text(utf8);
  int w = 0, h = 0;
  if (TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
  // Upper bound for the answer: all the rows by which this run is taller than the font's normal
  // height.
  const int extra = h - TTF_FontHeight(font);
  if (extra <= 0) return 0;
  // SDL_ttf grows the surface above the ascent for the highest ink, marks lifted by the shaper
  // included. A bar drawn after the text (inside the font's box) shows how far: its top lands that
  // many rows lower than when drawn alone.
  int barWidth = 0, barHeight = 0;
  TTF_SizeUTF8(font, "|", &barWidth, &barHeight);
  auto barTop = [&](const std::string& line, bool atLeft) {  // rows from the top to the bar's ink; -1: none
    std::shared_ptr<Texture> t = RenderLine(file, pixelSize, line, shape);
    if (!t) return -1;
    const int x = atLeft ? std::min(barWidth / 2, t->Width() - 1) : std::max(0, t->Width() - barWidth + barWidth / 2);
    for (int row = 0; row < t->Height(); ++row)
      if (t->GetPixel(x, t->Height() - 1 - row).a > 128) return row;
    return -1;
  };
  // In a right-to-left run the appended bar lands at the left end. If its ink starts at row 5
  // alone and at row 9 after the text, the text rises 4 rows above the ascent.
  const int alone = barTop("|", true), after = barTop(text + "|", shape.rightToLeft);
  if (alone < 0 || after < 0) return 0;
  return std::clamp(after - alone, 0, extra);
}

std::shared_ptr<Texture> SdlFontRasterizer::RenderLine(const std::string& file, int pixelSize, std::string_view utf8,
                                                       const RunShape& shape) {
  TTF_Font* font = ShapedFont(file, pixelSize, shape);
  if (!font || utf8.empty()) return nullptr;
  std::string text(utf8);
  // White, so that the vertex colour multiplied in when drawing gives the text its colour.
  SDL_Surface* raw = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
  if (!raw) return nullptr;
  // RGBA32 is the r, g, b, a byte order that the row copy into Color32 below relies on.
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  if (!s) return nullptr;
  auto out = std::make_shared<Texture>(s->w, s->h);
  auto pixels = out->Pixels();
  SDL_LockSurface(s);
  // Copied row by row because the surface's pitch may include padding and the order flips: in a
  // surface 20 rows high, row 0 goes to row 19.
  for (int y = 0; y < s->h; ++y)
    std::memcpy(&pixels[std::size_t(s->h - 1 - y) * s->w], static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch,
                sizeof(Color32) * s->w);
  SDL_UnlockSurface(s);
  SDL_FreeSurface(s);
  out->MarkRowsDirty(0, out->Height() - 1);
  out->Apply();
  return out;
}

std::unique_ptr<FontRasterizer> CreateFontRasterizer() { return std::make_unique<SdlFontRasterizer>(); }

}  // namespace engine::sdl
