/*
 * Finds the user's Pictures folder and copies the saved paintings there under names of their own.
 * ExportAll gathers the numbered PNG files, sorts them by level, checks that each decodes and then
 * looks for a free name or an identical copy. Each painting ends up counted once, as written,
 * already there or failed, so the three add up to the number found. Problems are logged and
 * counted, and one bad file does not stop the rest.
 */
#include "game/ui/paintings_export.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/gfx/png_codec.h"
#include "game/content/images_manager.h"
#include "game/shell/const.h"

namespace ui {
namespace {

namespace fs = std::filesystem;

// Nothing means the file could not be opened or read; an empty file gives an empty string instead.
std::optional<std::string> ReadExportBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

// The level of a saved painting's file ("12.png"), or nothing for any other file.
std::optional<int> SavedPaintingLevel(const fs::path& file) {
  if (file.extension() != ".png") return std::nullopt;
  const std::string stem = file.stem().string();
  // The four-digit limit keeps std::stoi within range. Leading zeros are accepted, so "012.png"
  // and "12.png" are both level 12.
  if (stem.empty() || stem.size() > 4 || !std::all_of(stem.begin(), stem.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  return std::stoi(stem);
}

// Writes `bytes` as a new file: the open fails when `file` exists, so nothing is ever overwritten.
bool WriteNewExportFile(const fs::path& file, const std::string& bytes) {
  std::FILE* out = std::fopen(file.c_str(), "wbx");
  if (!out) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
  // Buffered bytes may reach the disk only at the close, so a full disk can show up here after a
  // successful fwrite.
  const bool closed = std::fclose(out) == 0;
  if (ok && closed) return true;
  std::error_code ec;
  fs::remove(file, ec);  // our own half-written file
  return false;
}

}  // namespace

fs::path PaintingsExport::PicturesFolder(const fs::path& home, const fs::path& configHome) {
  const fs::path fallback = home / "Pictures";
  std::ifstream dirs(configHome / "user-dirs.dirs");
  std::string line;
  while (std::getline(dirs, line)) {
    static constexpr std::string_view kKey = "XDG_PICTURES_DIR=\"";
    // The length check demands a closing quote besides the one that ends the key. Without it, a
    // line holding just the key would pass and the length below would wrap around.
    if (!line.starts_with(kKey) || line.size() < kKey.size() + 1 || line.back() != '"') continue;
    std::string value = line.substr(kKey.size(), line.size() - kKey.size() - 1);
    // The prefix is six characters long: "$HOME/Bilder" becomes "Bilder" under home. The first
    // well-formed line decides; later ones are not read.
    if (value.starts_with("$HOME/")) return home / value.substr(6);
    if (value.starts_with('/') && value.find("..") == std::string::npos) return fs::path(value);
    engine::Log::Error("The Pictures folder in {} is not a usable path; using {}", (configHome / "user-dirs.dirs").string(),
                       fallback.string());
    return fallback;
  }
  return fallback;
}

fs::path PaintingsExport::DefaultDestination() {
  const char* home = std::getenv("HOME");
  // An unset or relative HOME falls back to the current directory.
  const fs::path homePath = home && *home == '/' ? fs::path(home) : fs::current_path();
  const char* config = std::getenv("XDG_CONFIG_HOME");
  const fs::path configPath = config && *config == '/' ? fs::path(config) : homePath / ".config";
  return PicturesFolder(homePath, configPath) / "Playroom";
}

fs::path PaintingsExport::FileName(int level, int n) {
  // Level 7 gives "playroom-painting-07.png", and with n = 3 "playroom-painting-07-3.png".
  return n <= 1 ? fmt::format("playroom-painting-{:02}.png", level) : fmt::format("playroom-painting-{:02}-{}.png", level, n);
}

PaintingsExport::Result PaintingsExport::ExportAll(const fs::path& destination) {
  Result result;
  result.folder = destination;
  std::vector<std::pair<int, fs::path>> saved;
  std::error_code ec;
  // With the error code, a missing render folder yields no entries rather than an exception, and
  // the empty result returns before the destination is created.
  for (const auto& entry : fs::directory_iterator(content::ImagesManager::FolderPath(shell::Const::RENDER_PATH), ec))
    if (auto level = SavedPaintingLevel(entry.path()); level && entry.is_regular_file(ec)) saved.emplace_back(*level, entry.path());
  std::sort(saved.begin(), saved.end());
  if (saved.empty()) return result;
  fs::create_directories(destination, ec);
  // Checked instead of the error code above, which also catches a plain file standing where the
  // folder should be.
  if (!fs::is_directory(destination, ec)) {
    engine::Log::Error("The folder {} cannot be made, so no painting was saved there", destination.string());
    result.failed = int(saved.size());
    return result;
  }
  for (const auto& [level, source] : saved) {
    auto bytes = ReadExportBytes(source);
    // Decoding serves only as a test; the file's original bytes are what gets written.
    if (!bytes || !engine::PngCodec::Decode(std::span(reinterpret_cast<const unsigned char*>(bytes->data()), bytes->size()),
                                             source.string())) {
      engine::Log::Error("The painting {} is not a readable picture and was not saved to {}", source.string(),
                         destination.string());
      ++result.failed;
      continue;
    }
    bool done = false;
    // If the plain name holds another picture and "-2" holds this one, n = 1 moves on and n = 2
    // counts it as already there, so repeated exports add no copies.
    for (int n = 1; n <= 99 && !done; ++n) {
      const fs::path target = destination / FileName(level, n);
      if (fs::exists(target, ec)) {
        // An unreadable target compares unequal and is treated as a different picture.
        if (ReadExportBytes(target) == bytes) {
          ++result.alreadyThere;
          done = true;
        }
        continue;
      }
      // A failed write tries the next number too, which covers a name taken since the check above.
      if (WriteNewExportFile(target, *bytes)) {
        result.written.push_back(target);
        done = true;
      }
    }
    if (!done) {
      engine::Log::Error("The painting {} could not be written into {}", source.string(), destination.string());
      ++result.failed;
    }
  }
  engine::Log::Info("Paintings saved to {}: {} written, {} already there, {} failed", destination.string(),
                    result.written.size(), result.alreadyThere, result.failed);
  return result;
}

}  // namespace ui
