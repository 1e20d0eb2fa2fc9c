/*
 * Writes the configuration that lets the game find its levels and icons. One pass over the plan
 * fills the record list and the icon list of each game in step, asking the caller whether each
 * level was baked. Both lists keep a slot for every planned level, so positions do not shift when
 * one is left out.
 */
#include "tools/bake/catalogue_baker.h"

#include "game/shell/base/game_type.h"
#include "tools/bake/jigsaw_baker.h"

namespace bake {
namespace {

// The record the level screen loads for a level (the "BG/" path of its game).
std::string RecordPath(const LevelEntry& level) {
  return std::string(shell::GameTypeName(level.game)) + "BG/" + std::to_string(level.number);
}

// These paths have to match what each game's baker writes. Jigsaw asks its baker because the
// number there is zero-padded.
std::string IconPath(const LevelEntry& level) {
  const std::string n = std::to_string(level.number);
  switch (level.game) {
    case shell::Merge: return "Icons/" + n;
    case shell::PutIn: return "PutinIcons/" + n + "/1";
    case shell::Jigsaw: return JigsawBaker::IconPath(level.number);
    default: return "SmallIcons/p" + n;
  }
}

}  // namespace

void CatalogueBaker::Bake(const LevelPlan& plan, const std::function<bool(const LevelEntry&)>& baked,
                          UnitWriter& out) {
  nlohmann::json games = nlohmann::json::array();
  // Indexed like plan.games, that is by game type minus one.
  nlohmann::json icons[4] = {nlohmann::json::array(), nlohmann::json::array(), nlohmann::json::array(),
                             nlohmann::json::array()};
  for (int g = 0; g < 4; ++g) {
    nlohmann::json records = nlohmann::json::array();
    for (const LevelEntry& level : plan.games[g]) {
      // The callback is not asked about empty slots.
      const bool present = !level.empty && baked(level);
      records.push_back(present ? nlohmann::json(RecordPath(level)) : nlohmann::json());
      icons[g].push_back(present ? nlohmann::json(IconPath(level)) : nlohmann::json());
    }
    games.push_back({{"GameType", g + 1}, {"levels", records}});
  }
  out.Json("Configs/SOLevelsContainer", {{"levels", games}});
  // The enum values pick the lists, so this relies on plan.games being ordered by game type,
  // starting at 1.
  out.Json("Configs/IconsContainer", {
                                         {"MatchemIcons", icons[shell::PutIn - 1]},
                                         {"MixupIcons", icons[shell::Merge - 1]},
                                         {"JigsawIcons", icons[shell::Jigsaw - 1]},
                                         {"DrawIcons", icons[shell::Painting - 1]},
                                     });
  // These three hold fixed folder names and do not depend on which levels were baked.
  out.Json("Configs/DropOnPiecesLevelData", {{"folder", kMixupBoardFolder}});
  out.Json("Configs/PutInPuzzleLevelData", {{"folder", "PutinImages"}});
  out.Json("Configs/PaintingLevelData", {{"folder", "PaintingPuzzles"}});
}

}  // namespace bake
