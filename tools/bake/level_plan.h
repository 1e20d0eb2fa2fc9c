// LevelPlan: which drawings serve which level of which game, read from assets/levels/<game>.json:
//   { "game": "Painting", "levels": [ { "picture": "cat" }, null, { "picture": "owl", "mainImageScale": 0.9 } ] }
// A painting level may say how it is played: "kind": "brush" (the default), "magic" or "puzzle".
// Put-in levels name three or more pictures: { "pictures": ["cat", "car", "apple"] }. A null entry is
// an empty slot: the catalogue keeps its place, so the numbers of the levels after it do not move.
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace bake {

struct LevelEntry {
  int game = 0;    // GameType value
  int number = 0;  // 1-based position in the game's list
  bool empty = false;
  std::vector<std::string> pictures;
  /// The level's whole entry, for game-specific settings.
  nlohmann::json options;
};

struct LevelPlan {
  /// Entry g - 1 holds the levels of game type g, in order.
  std::vector<LevelEntry> games[4];

  /// Reads mixup.json, putin.json, jigsaw.json and painting.json from `folder`; nothing (with
  /// `error` naming the file) when one is missing or malformed.
  static std::optional<LevelPlan> Read(const std::filesystem::path& folder, std::string& error);
};

/// The level file of a game type: "mixup.json", "putin.json", "jigsaw.json", "painting.json".
std::string LevelFileName(int gameType);

}  // namespace bake
