/*
 * Maps font file names to paths and chooses candidate fonts by the scripts in a text. The folders
 * are walked once, on the first lookup by bare name, and later lookups read the resulting map.
 * Changing the folders discards that map, so the next such lookup walks again.
 */
#include "engine/gfx/font_library.h"

#include <cstdlib>
#include <map>

namespace engine {
namespace {

struct State {
  std::vector<std::filesystem::path> folders;
  std::map<std::string, std::string> files;  // file name -> path
  bool scanned = false;
};

State& S() {
  static State s = [] {
    State st;
    st.folders.push_back("/usr/share/fonts");
    // Without HOME only the system folder is searched.
    if (const char* home = std::getenv("HOME")) st.folders.push_back(std::filesystem::path(home) / ".local/share/fonts");
    return st;
  }();
  return s;
}

void Scan(State& s) {
  if (s.scanned) return;
  // Fonts installed after this are not noticed until SetSearchFolders clears the flag.
  s.scanned = true;
  for (const auto& folder : s.folders) {
    // Errors go to ec instead of throwing, so a missing folder is passed over and the next one is
    // still scanned.
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
      // The first file of a given name wins, so earlier folders take precedence over later ones.
      if (it->is_regular_file(ec)) s.files.try_emplace(it->path().filename().string(), it->path().string());
    }
  }
}

bool IsArabic(char32_t c) {
  return (c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F) || (c >= 0x08A0 && c <= 0x08FF) ||
         (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF);
}
bool IsHebrew(char32_t c) { return (c >= 0x0590 && c <= 0x05FF) || (c >= 0xFB1D && c <= 0xFB4F); }

}  // namespace

std::string FontLibrary::Find(const std::string& fileName) {
  std::error_code ec;
  // A name with a slash is taken as a path and never looked up in the folders.
  if (fileName.find('/') != std::string::npos) return std::filesystem::exists(fileName, ec) ? fileName : std::string();
  State& s = S();
  Scan(s);
  auto it = s.files.find(fileName);
  return it == s.files.end() ? std::string() : it->second;
}

std::vector<std::string> FontLibrary::CandidatesFor(std::span<const char32_t> codepoints) {
  bool arabic = false, hebrew = false;
  for (char32_t c : codepoints) {
    arabic |= IsArabic(c);
    hebrew |= IsHebrew(c);
  }
  if (arabic && !hebrew) return {"NotoSansArabic-Regular.ttf", "DejaVuSans.ttf"};
  if (hebrew && !arabic) return {"NotoSansHebrew-Regular.ttf", "DejaVuSans.ttf"};
  // Text mixing both scripts gets the one font that covers them together.
  if (arabic || hebrew) return {"DejaVuSans.ttf"};
  return {"Andika-Regular.ttf", "DejaVuSans.ttf"};
}

const char* FontLibrary::ScriptTag(char32_t c) { return IsArabic(c) ? "Arab" : IsHebrew(c) ? "Hebr" : "Zyyy"; }

void FontLibrary::SetSearchFolders(std::vector<std::filesystem::path> folders) {
  State& s = S();
  s.folders = std::move(folders);
  s.files.clear();
  s.scanned = false;
}

}  // namespace engine
