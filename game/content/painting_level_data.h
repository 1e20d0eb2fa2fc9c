// PaintingLevelData: the painting puzzle's level data ("Configs/PaintingLevelData"): where its board
// templates lie in the resources, and the loading of one by level number.
#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "game/content/painting_puzzle_template.h"
#include "game/shell/base/config_asset_base.h"

namespace content {

class PaintingLevelData : public shell::ConfigAssetBase<PaintingLevelData> {
 public:
  static constexpr std::string_view TypeName = "PaintingLevelData";
  /// The board-template folder when the asset does not name one.
  static constexpr std::string_view kDefaultFolder = "PaintingPuzzles";

  /// The resource folder of the board templates.
  std::string folder{kDefaultFolder};

  /// The board template of Painting level `level` (from 1), "<folder>/<level>"; null when there is none.
  static std::shared_ptr<PaintingPuzzleTemplate> GetLevel(int level);

  /// Reads {"folder": "..."}; null (logged) when the folder is not a name.
  static std::shared_ptr<PaintingLevelData> FromJson(const nlohmann::json& doc);
};

}  // namespace content
