// Lines shaped run by run: a vowel mark drawn over its own letter, a line mixing right-to-left words
// with a number or a Latin word in visual order, and a space at the start of a line keeping its width.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/backend/sdl2/sdl_backends.h"
#include "engine/gfx/font_library.h"
#include "engine/gfx/text_layout.h"

namespace {

constexpr int kShapingPixelSize = 64;

// The columns holding ink (alpha over half), as [first, last]; {0, -1} when there is none.
struct InkSpan {
  int first = 0, last = -1;
  double Centre() const { return (first + last) / 2.0; }
};

// Ink columns of `t` where `with` has ink and `without` (same size or smaller) has none nearby.
InkSpan ExtraInk(const engine::Texture& with, const engine::Texture* without) {
  InkSpan span{with.Width(), -1};
  auto inked = [](const engine::Texture& t, int x, int y) {
    return x >= 0 && y >= 0 && x < t.Width() && y < t.Height() && t.GetPixel(x, y).a > 128;
  };
  for (int y = 0; y < with.Height(); ++y)
    for (int x = 0; x < with.Width(); ++x) {
      if (!inked(with, x, y)) continue;
      bool covered = false;
      for (int d = -2; without && d <= 2 && !covered; ++d)
        for (int e = -2; e <= 2 && !covered; ++e) covered = inked(*without, x + d, y + e);
      if (!covered) span.first = std::min(span.first, x), span.last = std::max(span.last, x);
    }
  if (span.last < 0) span.first = 0;
  return span;
}

class TextShapingTest : public ::testing::Test {
 protected:
  void SetUp() override { fonts = engine::sdl::CreateFontRasterizer(); }
  engine::TextBlock Lay(const std::string& text, bool rightToLeft, int maxWidth = 0, const std::string& font = {}) {
    engine::TextStyle style;
    style.font = font;
    style.pixelSize = kShapingPixelSize;
    style.rightToLeft = rightToLeft;
    style.maxWidth = maxWidth;
    style.align = 0;
    return engine::TextLayout::Layout(*fonts, text, style);
  }
  std::unique_ptr<engine::FontRasterizer> fonts;
};

struct MarkCase {
  const char* name;
  const char* font;
  const char* base;    // letters without the mark
  const char* marked;  // the same letters, one of them with its mark
  double side;         // where the marked letter lies in the word: 0 left edge, 1 right edge
};

class MarkPlacementTest : public TextShapingTest, public ::testing::WithParamInterface<MarkCase> {};

TEST_P(MarkPlacementTest, TheMarkLiesOverItsLetter) {
  const MarkCase& c = GetParam();
  if (engine::FontLibrary::Find(c.font).empty()) GTEST_SKIP() << c.font << " is not installed (scripts/deps installs it)";
  const engine::TextBlock plain = Lay(c.base, true, 0, c.font), marked = Lay(c.marked, true, 0, c.font);
  ASSERT_TRUE(plain.texture && marked.texture) << c.name;
  // A mark has no advance of its own: the word keeps its width.
  EXPECT_NEAR(marked.width, plain.width, 2) << c.name;
  const InkSpan letters = ExtraInk(*plain.texture, nullptr);
  const InkSpan mark = ExtraInk(*marked.texture, plain.texture.get());
  ASSERT_GE(mark.last, mark.first) << c.name << ": the mark left no ink of its own";
  const double expected = letters.first + c.side * (letters.last - letters.first);
  const double reach = std::max(6.0, (letters.last - letters.first) / 4.0);
  EXPECT_NEAR(mark.Centre(), expected, reach) << c.name << ": the mark lies beside its letter";
  EXPECT_GE(mark.first, letters.first - 2) << c.name;
  EXPECT_LE(mark.last, letters.last + 2) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, MarkPlacementTest,
    ::testing::Values(
        // "is kept" with the damma on its first letter, the yeh drawn at the right end
        MarkCase{"ArabicWord", "NotoSansArabic-Regular.ttf", "\u064A\u062D\u0641\u0638",
                 "\u064A\u064F\u062D\u0641\u0638", 0.92},
        // "peace" with a qamats under its first letter, the shin at the right end
        MarkCase{"HebrewWord", "NotoSansHebrew-Regular.ttf", "\u05E9\u05DC\u05D5\u05DD",
                 "\u05E9\u05B8\u05DC\u05D5\u05DD", 0.88},
        // the same in the font that draws lines the script fonts do not cover, and beh with shadda
        MarkCase{"ArabicWordDejaVu", "DejaVuSans.ttf", "\u064A\u062D\u0641\u0638", "\u064A\u064F\u062D\u0641\u0638",
                 0.92},
        MarkCase{"HebrewWordDejaVu", "DejaVuSans.ttf", "\u05E9\u05DC\u05D5\u05DD", "\u05E9\u05B8\u05DC\u05D5\u05DD",
                 0.88},
        MarkCase{"ArabicShaddaDejaVu", "DejaVuSans.ttf", "\u0628", "\u0628\u0651", 0.5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextShapingTest, MixedLinesKeepTheirVisualOrder) {
  struct Case {
    std::u32string logical;
    std::vector<std::u32string> runs;  // left to right
    std::vector<bool> rightToLeft;
  };
  const std::vector<Case> cases = {
      // "the number 12": the number reads left to right, at the left end
      {U"\u0627\u0644\u0639\u062F\u062F 12", {U"12", U"\u0627\u0644\u0639\u062F\u062F "}, {false, true}},
      // "word Playroom here": the Latin word in the middle, the first Arabic word at the right
      {U"\u0643\u0644\u0645\u0629 Playroom \u0647\u0646\u0627",
       {U" \u0647\u0646\u0627", U"Playroom", U"\u0643\u0644\u0645\u0629 "},
       {true, false, true}},
      // Hebrew "write 3 times"
      {U"\u05DB\u05EA\u05D1\u05D5 3 \u05E4\u05E2\u05DE\u05D9\u05DD",
       {U" \u05E4\u05E2\u05DE\u05D9\u05DD", U"3", U"\u05DB\u05EA\u05D1\u05D5 "},
       {true, false, true}},
      // a Latin line with no right-to-left letter stays one run
      {U"Tap 3 stars", {U"Tap 3 stars"}, {false}},
  };
  for (const Case& c : cases) {
    const std::vector<engine::TextRun> runs = engine::TextLayout::Runs(c.logical, true);
    const std::string line = engine::TextLayout::EncodeUtf8(c.logical);
    ASSERT_EQ(runs.size(), c.runs.size()) << line;
    for (std::size_t i = 0; i < runs.size(); ++i) {
      EXPECT_EQ(engine::TextLayout::EncodeUtf8(runs[i].text), engine::TextLayout::EncodeUtf8(c.runs[i])) << line << " #" << i;
      EXPECT_EQ(runs[i].shape.rightToLeft, c.rightToLeft[i]) << line << " #" << i;
    }
  }

  // Drawn: the number's ink is the leftmost of the line, the Arabic word's to its right.
  const engine::TextBlock mixed = Lay("\u0627\u0644\u0639\u062F\u062F 12", true);
  const engine::TextBlock number = Lay("12", false);
  ASSERT_TRUE(mixed.texture && number.texture);
  const InkSpan all = ExtraInk(*mixed.texture, nullptr), digits = ExtraInk(*number.texture, nullptr);
  EXPECT_NEAR(all.first, digits.first, 2);
  EXPECT_GT(all.last, digits.last + 40);
}

TEST_F(TextShapingTest, ALeadingSpaceMovesTheFirstLetterByItsWidth) {
  const std::string file = engine::FontLibrary::Find("Andika-Regular.ttf").empty()
                               ? engine::FontLibrary::Find("DejaVuSans.ttf")
                               : engine::FontLibrary::Find("Andika-Regular.ttf");
  if (file.empty()) GTEST_SKIP() << "no Latin font installed (scripts/deps installs it)";
  const int space = fonts->MeasureWidth(file, kShapingPixelSize, " ");
  ASSERT_GT(space, 0);
  for (int maxWidth : {0, 1000}) {
    const engine::TextBlock plain = Lay("11", false, maxWidth), spaced = Lay(" 11", false, maxWidth);
    ASSERT_TRUE(plain.texture && spaced.texture) << maxWidth;
    ASSERT_EQ(spaced.lines.size(), 1u) << maxWidth;
    EXPECT_EQ(spaced.lines[0], " 11") << maxWidth;
    EXPECT_NEAR(ExtraInk(*spaced.texture, nullptr).first - ExtraInk(*plain.texture, nullptr).first, space, 1)
        << "wrapping at " << maxWidth;
  }
}

// The lowest row (from the bottom) with ink between columns [x0, x1); -1 when none.
int LowestInkRow(const engine::Texture& t, int x0, int x1) {
  for (int y = 0; y < t.Height(); ++y)
    for (int x = std::max(0, x0); x < std::min(t.Width(), x1); ++x)
      if (t.GetPixel(x, y).a > 128) return y;
  return -1;
}

TEST_F(TextShapingTest, MarksPastTheFontsBoxAreKeptAndRunsShareABaseline) {
  const std::string font = "DejaVuSans.ttf";  // its stacked marks reach far over its ascent
  if (engine::FontLibrary::Find(font).empty()) GTEST_SKIP() << font << " is not installed (scripts/deps installs it)";
  struct Case {
    const char* name;
    const char* text;  // alef with marks over or under it, then a number
    bool over;         // the block grows above (else below) the line without marks
  };
  const engine::TextBlock plain = Lay("\u0627 12", true, 0, font);
  ASSERT_TRUE(plain.texture);
  const int plainDigits = LowestInkRow(*plain.texture, 0, plain.texture->Width() / 3);
  for (const Case& c : {Case{"HamzaAndDammaOver", "\u0623\u064F 12", true},
                        Case{"HamzaAndKasraUnder", "\u0625\u0650 12", false}}) {
    const engine::TextBlock marked = Lay(c.text, true, 0, font);
    ASSERT_TRUE(marked.texture) << c.name;
    const engine::Texture& t = *marked.texture;
    // The number stays on its line: the block only gained rows on the marks' side.
    const int digits = LowestInkRow(t, 0, t.Width() / 3);
    if (c.over) {
      EXPECT_EQ(digits, plainDigits) << c.name;
    } else {
      EXPECT_EQ(t.Height() - digits, plain.texture->Height() - plainDigits) << c.name;
    }
    // Nothing is cut: the marks' ink reaches the edge the block grew at.
    bool edgeInk = false;
    for (int x = 0; x < t.Width(); ++x)
      for (int y = 0; y < 3; ++y) edgeInk |= t.GetPixel(x, c.over ? t.Height() - 1 - y : y).a > 0;
    EXPECT_TRUE(edgeInk) << c.name;
    EXPECT_GT(t.Height(), plain.texture->Height()) << c.name;
  }
}

}  // namespace
