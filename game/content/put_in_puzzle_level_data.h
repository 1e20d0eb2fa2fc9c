// PutInPuzzleLevelData: the put-in game's level data ("Configs/PutInPuzzleLevelData"): loads the
// pictures of one level ("PutinImages/<n>/") and holds them until the next level's are loaded.
#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/gfx/sprite.h"
#include "game/shell/base/config_asset_base.h"

namespace content {

class PutInPuzzleLevelData : public shell::ConfigAssetBase<PutInPuzzleLevelData> {
 public:
  static constexpr std::string_view TypeName = "PutInPuzzleLevelData";

  /// Runtime only: the pictures loaded for the current level.
  std::vector<std::shared_ptr<engine::Sprite>> tempList;

  /// Unloads the previous level's pictures, then loads and keeps every picture of put-in level `index`.
  std::vector<std::shared_ptr<engine::Sprite>> GetLevelData(int index);

  /// Reads {"folder": "..."} (default "PutinImages"); null (logged) when the folder is not a name.
  static std::shared_ptr<PutInPuzzleLevelData> FromJson(const nlohmann::json& doc);

 private:
  std::string folder_ = "PutinImages";
  std::vector<std::string> tempPaths_;
};

}  // namespace content
