// FontLibrary: finds font files among the system's fonts and picks one per script — SIL Andika for
// Latin and Cyrillic, Noto Sans Arabic / Hebrew for those scripts, DejaVu Sans when no other covers
// the text (it has Latin, Arabic, Hebrew and the Arabic presentation forms).
#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace engine {

class FontLibrary {
 public:
  /// The full path of a font file name ("Andika-Regular.ttf") under the font folders, or empty.
  /// A path that exists as given is returned as it is.
  static std::string Find(const std::string& fileName);
  /// Font file names to try for text made of `codepoints`, best first.
  static std::vector<std::string> CandidatesFor(std::span<const char32_t> codepoints);
  /// The script tag a shaper needs for `c` ("Arab", "Hebr"), or "Zyyy" for every other character.
  static const char* ScriptTag(char32_t c);
  /// Where fonts are looked for (default /usr/share/fonts and ~/.local/share/fonts).
  static void SetSearchFolders(std::vector<std::filesystem::path> folders);
};

}  // namespace engine
