// What the tests on the real bake share: the level files' drawings that are not in the picture library
// yet, and a helper that reads a baked picture.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/gfx/png_codec.h"

namespace content_tests {

/// The drawings each level of game type `game` names in assets/levels (empty for an empty slot).
inline std::vector<std::vector<std::string>> LevelPictures(int game) {
  static const char* kFiles[4] = {"mixup.json", "putin.json", "jigsaw.json", "painting.json"};
  std::vector<std::vector<std::string>> out;
  std::ifstream in(std::filesystem::path(PLAYROOM_SOURCE_DIR) / "assets/levels" / kFiles[game - 1]);
  nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  if (doc.is_discarded()) return out;
  for (const auto& level : doc["levels"]) {
    std::vector<std::string> names;
    if (level.is_object() && level.contains("picture")) names.push_back(level["picture"]);
    if (level.is_object() && level.contains("pictures")) names = level["pictures"].get<std::vector<std::string>>();
    out.push_back(names);
  }
  return out;
}

inline bool DrawingExists(const std::string& name) {
  return std::filesystem::exists(std::filesystem::path(PLAYROOM_SOURCE_DIR) / "assets/pictures" / (name + ".svg"));
}

/// Whether every drawing a level names is in the library (so the bake made it).
inline bool LevelDrawable(const std::vector<std::string>& pictures) {
  if (pictures.empty()) return false;
  for (const auto& p : pictures)
    if (!DrawingExists(p)) return false;
  return true;
}

/// Drawings named by assets/levels/*.json that assets/pictures does not hold (yet).
inline std::set<std::string> MissingDrawings() {
  std::set<std::string> missing;
  for (int game = 1; game <= 4; ++game)
    for (const auto& level : LevelPictures(game))
      for (const std::string& name : level)
        if (!DrawingExists(name)) missing.insert(name);
  return missing;
}

/// While the picture library is being drawn, levels that use a missing drawing are not baked: the
/// walk skips (reporting which are missing) instead of failing everyone's build. Under CI the whole
/// library must be there.
#define SKIP_OR_FAIL_WHILE_DRAWINGS_MISSING()                                                         \
  do {                                                                                                \
    const auto missing_ = content_tests::MissingDrawings();                                           \
    if (!missing_.empty()) {                                                                          \
      std::string list_;                                                                              \
      for (const auto& m_ : missing_) list_ += " assets/pictures/" + m_ + ".svg";                     \
      const char* ci_ = std::getenv("CI");                                                            \
      if (ci_ && std::string(ci_) == "true") FAIL() << "drawings missing:" << list_;                  \
      GTEST_SKIP() << missing_.size() << " drawings missing:" << list_;                               \
    }                                                                                                 \
  } while (0)

/// A baked PNG by resource path ("OutLines/p_3"), decoded; null when it is missing.
inline std::shared_ptr<engine::Texture> BakedPng(const std::string& path) {
  const std::filesystem::path file = std::filesystem::path(PLAYROOM_RES_DIR) / (path + ".png");
  if (!std::filesystem::exists(file)) return nullptr;
  return engine::PngCodec::Load(file);
}

}  // namespace content_tests
