/*
 * Turns a configuration file into a typed asset in two steps, reading a JSON object and then
 * handing it to the caller's parse function; a failure in either ends as null.
 */
#include "game/shell/base/config_asset_base.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/log.h"

namespace shell {

std::string ConfigAssetPath(std::string_view typeName) {
  return std::string(kConfigAssetFolder) + "/" + std::string(typeName);
}

std::optional<nlohmann::json> ReadConfigJson(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  if (in) text << in.rdbuf();
  // Tested after the read, so a failed open ends here too; an empty file gets past and is refused
  // by the parser.
  if (!in) {
    engine::Log::Error("config: cannot read {}", file.string());
    return std::nullopt;
  }
  nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
  // Parsing does not throw: bad syntax gives a discarded value.
  if (doc.is_discarded() || !doc.is_object()) {
    engine::Log::Error("config: {} is not a JSON object", file.string());
    return std::nullopt;
  }
  return doc;
}

std::shared_ptr<void> LoadConfigAsset(const std::filesystem::path& file,
                                      std::shared_ptr<void> (*parse)(const nlohmann::json& doc)) {
  std::optional<nlohmann::json> doc = ReadConfigJson(file);
  return doc ? parse(*doc) : nullptr;
}

}  // namespace shell
