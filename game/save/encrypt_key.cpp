/*
 * Builds the key asset from parsed JSON: a document without the entry still yields an asset, while
 * a value of another JSON type, null included, yields a null pointer.
 */
#include "game/save/encrypt_key.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace save {

std::shared_ptr<EncryptKey> EncryptKey::FromJson(const nlohmann::json& doc) {
  auto asset = std::make_shared<EncryptKey>();
  auto it = doc.find("key");
  if (it == doc.end()) return asset;
  if (!it->is_string()) {
    engine::Log::Error("config: the \"key\" of {} is not text", TypeName);  // the value itself stays unsaid
    return nullptr;
  }
  asset->key = it->get<std::string>();
  return asset;
}

}  // namespace save
