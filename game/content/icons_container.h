// IconsContainer: the level screen's built-in icon lists ("Configs/IconsContainer"), indexed by level
// number - 1. The lists are baked into the asset; Load rebuilds them from the icon folders.
#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string_view>
#include <vector>

#include "game/content/sprite_ref.h"
#include "game/shell/base/config_asset_base.h"

namespace content {

class IconsContainer : public shell::ConfigAssetBase<IconsContainer> {
 public:
  static constexpr std::string_view TypeName = "IconsContainer";
  /// How many put-in levels Load looks for.
  static constexpr int kPutInIconCount = 44;

  /// Icons of the put-in, Mixup, jigsaw and painting levels; an unset entry: no icon for that level.
  std::vector<SpriteRef> MatchemIcons;
  std::vector<SpriteRef> MixupIcons;
  std::vector<SpriteRef> JigsawIcons;
  std::vector<SpriteRef> DrawIcons;

  /// Fills the lists from the resources: "PutinIcons/<n>/1" for n = 1 to 44, and every sprite of
  /// "Icons" (by name as a number), "JigsawSmall" (as listed) and "SmallIcons" (by name without "p").
  void Load();

  /// Reads the four lists of resource paths (null for a level without an icon).
  static std::shared_ptr<IconsContainer> FromJson(const nlohmann::json& doc);
};

}  // namespace content
