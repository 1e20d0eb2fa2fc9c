// SOLevelsContainer: the level catalogue ("Configs/SOLevelsContainer") — per game the ordered level
// records, which give the level count and the level screen's contents — and the loading of one
// level record by game and number. Also turns a finished painting into that level's saved icon.
#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/backend/texture.h"
#include "game/content/level.h"
#include "game/content/level_load_request.h"
#include "game/shell/base/config_asset_base.h"

namespace content {

class SOLevelsContainer : public shell::ConfigAssetBase<SOLevelsContainer> {
 public:
  static constexpr std::string_view TypeName = "SOLevelsContainer";

  /// Entry g - 1 holds game type g: Merge, PutIn, Jigsaw, Painting.
  std::vector<Level> levels;

  /// The number of slots (records and empty ones) of `gameType`; 0 outside 1 to 4.
  int GetLevelCount(int gameType) const;
  /// The ordered records of `gameType` (empty slots are null); an empty list outside 1 to 4.
  const std::vector<std::shared_ptr<SOLevel>>& GetAllLevels(int gameType) const;

  /// The record of level `lvl` + 1 of `gameType`, from "<GameType>Levels/" when `jig`, else
  /// "<GameType>BG/"; null when there is none.
  static std::shared_ptr<SOLevel> GetLevel(int gameType, int lvl, bool jig);
  /// The same, loaded in the background: the request completes on the next frame.
  static std::shared_ptr<LevelLoadRequest> GetLevelAsync(int gameType, int lvl, bool jig);
  /// Saves a finished painting as painting level `level`'s picture and icon.
  void ReplacePaintingSprite(const engine::Texture& picture, int level);
  /// A new readable 1024 x 1024 RGBA copy of `picture`'s pixels from (0, 0), applied.
  static std::shared_ptr<engine::Texture> CopyTexture(const engine::Texture& picture);

  /// Numbers every present record by its place in its list (position + 1); empty slots keep their place.
  void OnEnable();

  /// Reads {"levels": [{"GameType": g, "levels": ["MergeBG/1", null, ...]}, ...]}, loading each record.
  static std::shared_ptr<SOLevelsContainer> FromJson(const nlohmann::json& doc);

 private:
  static std::string RecordPath(int gameType, int lvl, bool jig);
};

}  // namespace content
