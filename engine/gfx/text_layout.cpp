#include "engine/gfx/text_layout.h"

#include <fribidi.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/log.h"
#include "engine/gfx/font_library.h"

namespace engine {
namespace {

std::vector<std::u32string> SplitParagraphs(const std::u32string& text) {
  std::vector<std::u32string> out(1);
  for (char32_t c : text) {
    if (c == U'\n') out.emplace_back();
    else if (c != U'\r') out.back().push_back(c);
  }
  return out;
}

std::vector<std::u32string> SplitWords(const std::u32string& paragraph) {
  std::vector<std::u32string> words;
  std::u32string current;
  for (char32_t c : paragraph) {
    if (c == U' ') {
      words.push_back(current);
      current.clear();
    } else {
      current.push_back(c);
    }
  }
  words.push_back(current);
  return words;
}

// A run or a line drawn, with the rows its texture has above the font's ascent.
struct DrawnRun {
  std::shared_ptr<Texture> texture;
  int aboveAscent = 0;
};

// Lays the runs side by side, left to right, their baselines on one line; no texture when none draws.
DrawnRun JoinRunTextures(const std::vector<DrawnRun>& runs) {
  int width = 0, above = 0;
  for (const DrawnRun& r : runs)
    if (r.texture) width += r.texture->Width(), above = std::max(above, r.aboveAscent);
  int height = 0;
  for (const DrawnRun& r : runs)
    if (r.texture) height = std::max(height, above - r.aboveAscent + r.texture->Height());
  if (width <= 0 || height <= 0) return {};
  auto out = std::make_shared<Texture>(width, height, Color32{255, 255, 255, 0});
  auto dst = out->Pixels();
  int x0 = 0;
  for (const DrawnRun& r : runs) {
    const auto& t = r.texture;
    if (!t) continue;
    auto src = t->Pixels();
    const int bottom = height - (above - r.aboveAscent) - t->Height();  // rows count from the bottom
    for (int y = 0; y < t->Height(); ++y)
      for (int x = 0; x < t->Width(); ++x) {
        Color32& d = dst[std::size_t(bottom + y) * width + x0 + x];
        d.a = std::max(d.a, src[std::size_t(y) * t->Width() + x].a);
      }
    x0 += t->Width();
  }
  out->MarkRowsDirty(0, height - 1);
  out->Apply();
  return {out, above};
}

}  // namespace

std::u32string TextLayout::DecodeUtf8(std::string_view s) {
  std::u32string out;
  for (std::size_t i = 0; i < s.size();) {
    auto b = static_cast<unsigned char>(s[i]);
    int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    char32_t c = len == 1 ? b : len == 2 ? b & 0x1F : len == 3 ? b & 0x0F : b & 0x07;
    bool ok = len > 0 && i + len <= s.size();
    for (int k = 1; ok && k < len; ++k) {
      auto n = static_cast<unsigned char>(s[i + k]);
      ok = (n >> 6) == 2;
      c = (c << 6) | (n & 0x3F);
    }
    if (!ok) {
      out.push_back(0xFFFD);  // a broken byte shows as the replacement character, the rest still reads
      ++i;
      continue;
    }
    out.push_back(c);
    i += len;
  }
  return out;
}

std::string TextLayout::EncodeUtf8(const std::u32string& text) {
  std::string out;
  for (char32_t c : text) {
    if (c < 0x80) out.push_back(char(c));
    else if (c < 0x800) out += {char(0xC0 | (c >> 6)), char(0x80 | (c & 0x3F))};
    else if (c < 0x10000) out += {char(0xE0 | (c >> 12)), char(0x80 | ((c >> 6) & 0x3F)), char(0x80 | (c & 0x3F))};
    else
      out += {char(0xF0 | (c >> 18)), char(0x80 | ((c >> 12) & 0x3F)), char(0x80 | ((c >> 6) & 0x3F)),
              char(0x80 | (c & 0x3F))};
  }
  return out;
}

std::u32string TextLayout::Visual(const std::u32string& logical, bool rightToLeft) {
  if (logical.empty()) return logical;
  std::vector<FriBidiChar> in(logical.begin(), logical.end()), out(logical.size() + 1);
  FriBidiParType direction = rightToLeft ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_ON;
  // log2vis reorders the line and applies Arabic joining and shaping (presentation forms).
  if (!fribidi_log2vis(in.data(), FriBidiStrIndex(in.size()), &direction, out.data(), nullptr, nullptr, nullptr))
    return logical;
  return std::u32string(out.begin(), out.begin() + std::ptrdiff_t(logical.size()));
}

std::vector<TextRun> TextLayout::Runs(const std::u32string& logical, bool rightToLeft) {
  std::vector<TextRun> runs;
  if (logical.empty()) return runs;
  const auto n = FriBidiStrIndex(logical.size());
  std::vector<FriBidiChar> chars(logical.begin(), logical.end());
  std::vector<FriBidiCharType> types(logical.size());
  std::vector<FriBidiBracketType> brackets(logical.size());
  std::vector<FriBidiLevel> levels(logical.size(), 0);
  std::vector<FriBidiStrIndex> map(logical.size());
  for (FriBidiStrIndex i = 0; i < n; ++i) map[std::size_t(i)] = i;
  fribidi_get_bidi_types(chars.data(), n, types.data());
  fribidi_get_bracket_types(chars.data(), n, types.data(), brackets.data());
  FriBidiParType direction = rightToLeft ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_ON;
  bool resolved = fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n, &direction, levels.data()) != 0;
  // Reordering also gives trailing spaces the line's own level; marks stay after their letters for the shaper.
  resolved = resolved && fribidi_reorder_line(0, types.data(), n, 0, direction, levels.data(), nullptr, map.data()) != 0;
  if (!resolved) {
    Log::Error("text: the direction of \"{}\" cannot be resolved: drawn as typed", EncodeUtf8(logical.substr(0, 40)));
    std::fill(levels.begin(), levels.end(), FriBidiLevel(rightToLeft ? 1 : 0));
    for (FriBidiStrIndex i = 0; i < n; ++i) map[std::size_t(i)] = i;
  }
  std::vector<FriBidiStrIndex> where(logical.size());  // each character's place from the left
  for (FriBidiStrIndex v = 0; v < n; ++v) where[std::size_t(map[std::size_t(v)])] = v;

  // Runs in typed order: a new one at each change of level or of script (spaces, digits and signs
  // belong to any script), each keyed by where its first character is drawn.
  std::vector<std::pair<FriBidiStrIndex, TextRun>> keyed;
  FriBidiLevel level = 0;
  for (std::size_t i = 0; i < logical.size(); ++i) {
    const char* script = FontLibrary::ScriptTag(logical[i]);
    const bool common = std::string_view(script) == "Zyyy";
    TextRun* run = keyed.empty() ? nullptr : &keyed.back().second;
    const bool sameScript =
        run && (common || std::string_view(run->shape.script) == "Zyyy" || std::string_view(run->shape.script) == script);
    if (!run || levels[i] != level || !sameScript) {
      level = levels[i];
      keyed.push_back({where[i], TextRun{{}, RunShape{.rightToLeft = (level & 1) != 0, .script = script}}});
      run = &keyed.back().second;
    } else if (!common) {
      run->shape.script = script;
    }
    run->text.push_back(logical[i]);
  }
  // Each run stays whole when reordered, so ordering them by one character's place orders them all.
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& [key, run] : keyed) runs.push_back(std::move(run));
  return runs;
}

TextBlock TextLayout::Layout(FontRasterizer& fonts, std::string_view utf8, const TextStyle& style) {
  TextBlock block;
  std::u32string text = DecodeUtf8(utf8);
  if (text.empty() || style.pixelSize <= 0) return block;

  // The font is still chosen by the presentation forms too: by the letters typed alone, some Arabic texts
  // would move to a font with taller lines than their boxes were made for.
  std::u32string shapedAll = Visual(text, style.rightToLeft);
  std::vector<std::string> candidates =
      style.font.empty() ? FontLibrary::CandidatesFor(shapedAll) : std::vector<std::string>{style.font};
  std::string file;
  for (const std::string& name : candidates) {
    std::string path = FontLibrary::Find(name);
    if (path.empty() || !fonts.Load(path)) continue;
    if (file.empty()) file = path;  // the best one that opens, even if it lacks a glyph
    if (fonts.Covers(path, shapedAll)) {
      file = path;
      break;
    }
  }
  if (file.empty()) {
    static std::set<std::string> reported;
    if (reported.insert(candidates.front()).second)
      Log::Error("text: no font found for \"{}\" (looked for {}): text not drawn", std::string(utf8.substr(0, 40)),
                 candidates.front());
    return block;
  }
  block.fontFile = file;

  auto width = [&](const std::u32string& logical) {
    int sum = 0;
    for (const TextRun& run : Runs(logical, style.rightToLeft))
      sum += fonts.MeasureWidth(file, style.pixelSize, EncodeUtf8(run.text), run.shape);
    return sum;
  };
  std::vector<std::u32string> lines;
  for (const std::u32string& paragraph : SplitParagraphs(text)) {
    if (style.maxWidth <= 0) {
      lines.push_back(paragraph);
      continue;
    }
    // An empty word stands for a space at the start or a second space in a row: it is kept.
    std::u32string line;
    bool started = false;
    for (const std::u32string& word : SplitWords(paragraph)) {
      std::u32string candidate = !started ? word : line + U' ' + word;
      if (!line.empty() && width(candidate) > style.maxWidth) {
        lines.push_back(line);
        line = word;
      } else {
        line = candidate;
      }
      started = true;
    }
    lines.push_back(line);
  }

  const int lineHeight = fonts.LineHeight(file, style.pixelSize);
  const int step = std::max(1, int(std::lround(lineHeight * style.lineSpacing)));
  std::vector<DrawnRun> rendered;
  for (const std::u32string& line : lines) {
    block.lines.push_back(EncodeUtf8(Visual(line, style.rightToLeft)));
    std::vector<DrawnRun> pieces;
    for (const TextRun& run : Runs(line, style.rightToLeft)) {
      const std::string utf8Run = EncodeUtf8(run.text);
      pieces.push_back({fonts.RenderLine(file, style.pixelSize, utf8Run, run.shape),
                        fonts.RowsAboveAscent(file, style.pixelSize, utf8Run, run.shape)});
    }
    rendered.push_back(JoinRunTextures(pieces));
    if (rendered.back().texture) block.width = std::max(block.width, rendered.back().texture->Width());
  }
  // Ink past the font's box (marks stacked over a tall letter, a mark under a descender) widens the
  // block above the first line and below the last instead of being cut off.
  const int headroom = rendered.front().aboveAscent;
  const DrawnRun& last = rendered.back();
  const int lastDepth = last.texture ? last.texture->Height() - last.aboveAscent : 0;
  block.height = headroom + step * int(lines.size() - 1) + std::max(lineHeight, lastDepth);
  if (block.width <= 0 || block.height <= 0) return block;

  auto out = std::make_shared<Texture>(block.width, block.height, Color32{255, 255, 255, 0});
  auto dst = out->Pixels();
  for (std::size_t i = 0; i < rendered.size(); ++i) {
    const auto& t = rendered[i].texture;
    if (!t) continue;
    const int x0 = int(std::lround((block.width - t->Width()) * std::clamp(style.align, 0.0f, 1.0f)));
    // The texture's top edge, y up: the line's own box top, raised by the ink above it.
    const int top = block.height - headroom - int(i) * step + rendered[i].aboveAscent;
    auto src = t->Pixels();
    for (int y = 0; y < t->Height(); ++y) {
      int dy = top - t->Height() + y;
      if (dy < 0 || dy >= block.height) continue;
      for (int x = 0; x < t->Width(); ++x) {
        Color32 s = src[std::size_t(y) * t->Width() + x];
        Color32& d = dst[std::size_t(dy) * block.width + x0 + x];
        d.a = std::max(d.a, s.a);  // lines may overlap with a tight spacing
      }
    }
  }
  out->MarkRowsDirty(0, block.height - 1);
  out->Apply();
  block.texture = out;
  return block;
}

}  // namespace engine
