// Right-to-left text as our layout draws it (FriBidi cuts the line into runs, each shaped in its direction)
// against a reference drawn independently: the same font shaped by HarfBuzz inside SDL_ttf with the
// Arabic or Hebrew script and right-to-left direction, from the text as typed. Arabic letters must come
// out joined and from the right; the backwards and the unjoined drawings must not pass the same check.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/backend/sdl2/sdl_backends.h"
#include "engine/gfx/font_library.h"
#include "engine/gfx/text_layout.h"

namespace {

constexpr int kPixelSize = 64;

// Alpha coverage, cropped to the ink, row-major from the top.
struct Coverage {
  int width = 0, height = 0;
  std::vector<int> alpha;
  int At(int x, int y) const { return x < width && y < height ? alpha[std::size_t(y * width + x)] : 0; }
};

Coverage Crop(int width, int height, auto&& alphaAt) {
  int x0 = width, y0 = height, x1 = -1, y1 = -1;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (alphaAt(x, y) > 96) x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
  Coverage c;
  if (x1 < 0) return c;
  c.width = x1 - x0 + 1;
  c.height = y1 - y0 + 1;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) c.alpha.push_back(alphaAt(x, y));
  return c;
}

// What our label draws: TextLayout's texture (rows from the bottom).
Coverage Ours(engine::FontRasterizer& fonts, const std::string& text, bool rightToLeft) {
  engine::TextStyle style;
  style.pixelSize = kPixelSize;
  style.rightToLeft = rightToLeft;
  engine::TextBlock block = engine::TextLayout::Layout(fonts, text, style);
  if (!block.texture) return {};
  const engine::Texture& t = *block.texture;
  return Crop(t.Width(), t.Height(), [&](int x, int y) { return int(t.GetPixel(x, t.Height() - 1 - y).a); });
}

// HarfBuzz's drawing of the text as typed, right to left in `script`.
Coverage Reference(const std::string& fontFile, const char* script, const std::string& logical) {
  TTF_Font* font = TTF_OpenFont(fontFile.c_str(), kPixelSize);
  if (!font) return {};
  TTF_SetFontScriptName(font, script);
  TTF_SetFontDirection(font, TTF_DIRECTION_RTL);
  SDL_Surface* raw = TTF_RenderUTF8_Blended(font, logical.c_str(), SDL_Color{255, 255, 255, 255});
  TTF_CloseFont(font);
  if (!raw) return {};
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  Coverage c = Crop(s->w, s->h, [&](int x, int y) {
    return int(static_cast<const Uint8*>(s->pixels)[y * s->pitch + x * 4 + 3]);
  });
  SDL_FreeSurface(s);
  return c;
}

// Share of the ink of either drawing with no ink of the other nearby (0: the same picture). The first is
// stretched to the second's size, and ink within `reach` pixels counts as matched, so that small
// differences of advance and kerning between the two shapers do not count, while letters in another
// order or of another form do.
double Mismatch(const Coverage& a, const Coverage& b, int reach = 3) {
  if (a.width == 0 || b.width == 0) return 1.0;
  auto inkA = [&](int x, int y) { return a.At(x * a.width / b.width, y * a.height / b.height) > 128; };
  auto inkB = [&](int x, int y) { return b.At(x, y) > 128; };
  auto near = [&](auto&& ink, int x, int y) {
    for (int dy = -reach; dy <= reach; ++dy)
      for (int dx = -reach; dx <= reach; ++dx)
        if (x + dx >= 0 && y + dy >= 0 && x + dx < b.width && y + dy < b.height && ink(x + dx, y + dy)) return true;
    return false;
  };
  long ink = 0, unmatched = 0;
  for (int y = 0; y < b.height; ++y)
    for (int x = 0; x < b.width; ++x) {
      if (inkA(x, y)) ink++, unmatched += near(inkB, x, y) ? 0 : 1;
      if (inkB(x, y)) ink++, unmatched += near(inkA, x, y) ? 0 : 1;
    }
  return ink ? double(unmatched) / double(ink) : 1.0;
}

// A line drawn exactly as given, left to right, with no reordering.
Coverage Drawn(engine::FontRasterizer& fonts, const std::string& file, const std::string& visual) {
  auto t = fonts.RenderLine(file, kPixelSize, visual);
  if (!t) return {};
  return Crop(t->Width(), t->Height(), [&](int x, int y) { return int(t->GetPixel(x, t->Height() - 1 - y).a); });
}

struct RtlCase {
  const char* name;
  const char* font;
  const char* script;
  const char* text;
};

class RtlTextTest : public ::testing::TestWithParam<RtlCase> {
 protected:
  void SetUp() override {
    fonts = engine::sdl::CreateFontRasterizer();
    fontFile = engine::FontLibrary::Find(GetParam().font);
    if (fontFile.empty()) GTEST_SKIP() << GetParam().font << " is not installed (scripts/deps installs it)";
  }
  std::unique_ptr<engine::FontRasterizer> fonts;
  std::string fontFile;
};

TEST_P(RtlTextTest, MatchesHarfBuzzAndNotTheBackwardsDrawing) {
  const RtlCase& c = GetParam();
  const Coverage reference = Reference(fontFile, c.script, c.text);
  const Coverage ours = Ours(*fonts, c.text, true);
  ASSERT_GT(reference.width, 0);
  ASSERT_GT(ours.width, 0);
  EXPECT_EQ(engine::FontLibrary::CandidatesFor(engine::TextLayout::DecodeUtf8(c.text)).front(), c.font);
  EXPECT_NEAR(ours.width, reference.width, reference.width * 0.1);
  EXPECT_LT(Mismatch(ours, reference), 0.1) << "our drawing differs from HarfBuzz's";

  // The text as typed, drawn left to right letter by letter: backwards, and for Arabic unjoined.
  EXPECT_GT(Mismatch(Drawn(*fonts, fontFile, c.text), reference), 0.2) << "the check cannot tell backwards text";
  // Reversing the ordered text once more (a second reversal on top of the layout's) is as wrong.
  std::u32string visual = engine::TextLayout::Visual(engine::TextLayout::DecodeUtf8(c.text), true);
  std::reverse(visual.begin(), visual.end());
  EXPECT_GT(Mismatch(Drawn(*fonts, fontFile, engine::TextLayout::EncodeUtf8(visual)), reference), 0.2);
}

// Arabic words one at a time (SDL_ttf's right-to-left drawing of a space is narrower than the font's,
// which would shift whole words apart); Hebrew, which has no joining, as a phrase, so the words' order counts.
INSTANTIATE_TEST_SUITE_P(
    Scripts, RtlTextTest,
    ::testing::Values(
        // "the family": a lam-alef ligature and the medial heh
        RtlCase{"ArabicLigature", "NotoSansArabic-Regular.ttf", "Arab", "\u0627\u0644\u0623\u0647\u0644"},
        // beh in its initial, medial and final forms
        RtlCase{"ArabicJoining", "NotoSansArabic-Regular.ttf", "Arab", "\u0628\u0628\u0628"},
        // "hello"
        RtlCase{"ArabicWord", "NotoSansArabic-Regular.ttf", "Arab", "\u0645\u0631\u062D\u0628\u0627"},
        // "write to us"
        RtlCase{"HebrewPhrase", "NotoSansHebrew-Regular.ttf", "Hebr", "\u05DB\u05EA\u05D1\u05D5 \u05DC\u05E0\u05D5"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
