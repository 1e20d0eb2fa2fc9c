// EncryptKey: the configuration asset holding the secret part of every preference integrity tag.
// Its value is data ("Configs/EncryptKey.json", baked from assets/config/), never code, and never logged.
#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "game/shell/base/config_asset_base.h"

namespace save {

class EncryptKey : public shell::ConfigAssetBase<EncryptKey> {
 public:
  static constexpr std::string_view TypeName = "EncryptKey";

  /// The secret key string (empty in a new asset).
  const std::string& Key() const { return key; }

  /// Reads {"key": "..."}; a missing "key" is the empty text, a "key" that is not text makes the asset unusable.
  static std::shared_ptr<EncryptKey> FromJson(const nlohmann::json& doc);

  std::string key;
};

}  // namespace save
