// DropOnPiecesLevelData: the Mixup game's level data ("Configs/DropOnPiecesLevelData"): where its
// board templates lie in the resources, and the loading of one by number.
#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "game/content/mixup_board_template.h"
#include "game/shell/base/config_asset_base.h"

namespace content {

class DropOnPiecesLevelData : public shell::ConfigAssetBase<DropOnPiecesLevelData> {
 public:
  static constexpr std::string_view TypeName = "DropOnPiecesLevelData";
  /// The board-template folder when the asset does not name one.
  static constexpr std::string_view kDefaultFolder = "MixupBoards";

  /// The resource folder of the board templates.
  std::string folder{kDefaultFolder};

  /// The board template "m" + (`index` - 1) of the template folder; null when there is none. The
  /// Mixup game asks for level L with `index` = L + 1, which is the template "m<L>".
  static std::shared_ptr<MixupBoardTemplate> GetLevel(int index);

  /// Reads {"folder": "..."}; null (logged) when the folder is not a name.
  static std::shared_ptr<DropOnPiecesLevelData> FromJson(const nlohmann::json& doc);
};

}  // namespace content
