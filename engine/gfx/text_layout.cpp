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

TextBlock TextLayout::Layout(FontRasterizer& fonts, std::string_view utf8, const TextStyle& style) {
  TextBlock block;
  std::u32string text = DecodeUtf8(utf8);
  if (text.empty() || style.pixelSize <= 0) return block;

  // The font must cover the shaped text (Arabic presentation forms), not only the letters typed.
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
    return fonts.MeasureWidth(file, style.pixelSize, EncodeUtf8(Visual(logical, style.rightToLeft)));
  };
  std::vector<std::u32string> lines;
  for (const std::u32string& paragraph : SplitParagraphs(text)) {
    if (style.maxWidth <= 0) {
      lines.push_back(paragraph);
      continue;
    }
    std::u32string line;
    for (const std::u32string& word : SplitWords(paragraph)) {
      std::u32string candidate = line.empty() ? word : line + U' ' + word;
      if (!line.empty() && width(candidate) > style.maxWidth) {
        lines.push_back(line);
        line = word;
      } else {
        line = candidate;
      }
    }
    lines.push_back(line);
  }

  const int lineHeight = fonts.LineHeight(file, style.pixelSize);
  const int step = std::max(1, int(std::lround(lineHeight * style.lineSpacing)));
  std::vector<std::shared_ptr<Texture>> rendered;
  for (const std::u32string& line : lines) {
    std::string visual = EncodeUtf8(Visual(line, style.rightToLeft));
    block.lines.push_back(visual);
    auto t = fonts.RenderLine(file, style.pixelSize, visual);
    rendered.push_back(t);
    if (t) block.width = std::max(block.width, t->Width());
  }
  block.height = step * int(lines.size() - 1) + lineHeight;
  if (block.width <= 0 || block.height <= 0) return block;

  auto out = std::make_shared<Texture>(block.width, block.height, Color32{255, 255, 255, 0});
  auto dst = out->Pixels();
  for (std::size_t i = 0; i < rendered.size(); ++i) {
    const auto& t = rendered[i];
    if (!t) continue;
    const int x0 = int(std::lround((block.width - t->Width()) * std::clamp(style.align, 0.0f, 1.0f)));
    const int top = block.height - int(i) * step;  // the line's top edge, y up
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
