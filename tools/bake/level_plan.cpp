/*
 * Loads the level lists of all four games into one LevelPlan and checks each entry, so that the
 * bakers can rely on its pictures. LevelPlan::Read goes through the game types in numeric order,
 * gets each file's name from LevelFileName and stops at the first problem, leaving a message in
 * `error` and returning no plan. Entries keep their order in the file, and empty slots stay in the
 * list.
 */
#include "tools/bake/level_plan.h"

#include <fstream>

#include "game/shell/base/game_type.h"

namespace bake {

// Any value without a case of its own, Painting included, gets painting.json.
std::string LevelFileName(int gameType) {
  switch (gameType) {
    case shell::Merge: return "mixup.json";
    case shell::PutIn: return "putin.json";
    case shell::Jigsaw: return "jigsaw.json";
    default: return "painting.json";
  }
}

std::optional<LevelPlan> LevelPlan::Read(const std::filesystem::path& folder, std::string& error) {
  LevelPlan plan;
  // The types from Merge to Painting must be consecutive and start at 1, because game - 1 is the
  // index into `games`.
  for (int game = shell::Merge; game <= shell::Painting; ++game) {
    const std::filesystem::path file = folder / LevelFileName(game);
    std::ifstream in(file);
    if (!in) {
      error = file.string() + " does not exist";
      return std::nullopt;
    }
    // The false turns parse exceptions off: bad JSON comes back as a discarded value, which the
    // next check catches.
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("levels") || !doc["levels"].is_array()) {
      error = file.string() + " is not a JSON object with a \"levels\" list";
      return std::nullopt;
    }
    if (doc.value("game", "") != shell::GameTypeName(game)) {
      error = file.string() + " must say \"game\": \"" + std::string(shell::GameTypeName(game)) + "\"";
      return std::nullopt;
    }
    const std::size_t minPictures = game == shell::PutIn ? 3 : 1;
    int number = 0;
    for (const nlohmann::json& level : doc["levels"]) {
      LevelEntry entry;
      entry.game = game;
      entry.number = ++number;
      entry.options = level;
      if (level.is_null()) {
        entry.empty = true;
      } else if (level.is_object() && level.contains("picture") && level["picture"].is_string()) {
        entry.pictures.push_back(level["picture"].get<std::string>());
      } else if (level.is_object() && level.contains("pictures") && level["pictures"].is_array()) {
        for (const nlohmann::json& p : level["pictures"])
          if (p.is_string()) entry.pictures.push_back(p.get<std::string>());
      }
      for (const std::string& name : entry.pictures)
        if (name.empty() || name.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_") != std::string::npos) {
          error = file.string() + ": level " + std::to_string(number) + " names \"" + name +
                  "\", which is not a drawing name (lower-case snake case)";
          return std::nullopt;
        }
      if (game == shell::Painting && level.is_object() && level.contains("kind")) {
        const nlohmann::json& kind = level["kind"];
        if (!kind.is_string() || (kind != "brush" && kind != "magic" && kind != "puzzle")) {
          error = file.string() + ": level " + std::to_string(number) + " has the kind " + kind.dump() +
                  "; a painting level is \"brush\", \"magic\" or \"puzzle\"";
          return std::nullopt;
        }
      }
      // An entry of the wrong shape arrives here with no pictures and fails. Names that are not
      // strings were skipped above, so a put-in list of "cat", 5, "car" counts as two and is
      // refused.
      if (!entry.empty && entry.pictures.size() < minPictures) {
        error = file.string() + ": level " + std::to_string(number) + " names " +
                std::to_string(entry.pictures.size()) + " pictures, it needs " + std::to_string(minPictures);
        return std::nullopt;
      }
      plan.games[game - 1].push_back(std::move(entry));
    }
  }
  return plan;
}

}  // namespace bake
