/*
 * Reads a language table from its JSON file and looks up entries in it by identifier. Load checks
 * the code, finds and parses the file and passes the document to FromJson, which fills the header
 * fields and then the entries. Bad fields fall back to defaults and bad entries are dropped, so
 * one mistake does not cost the whole table.
 */
#include "game/localization/so_language.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/platform/resources.h"
#include "game/shell/base/config_asset_base.h"

namespace localization {
namespace {

float NumberOr(const nlohmann::json& entry, const char* key, float fallback) {
  auto it = entry.find(key);
  // A value of the wrong type, such as the string "12", counts as absent.
  return it != entry.end() && it->is_number() ? it->get<float>() : fallback;
}

std::string TextOr(const nlohmann::json& entry, const char* key, std::string fallback = {}) {
  auto it = entry.find(key);
  return it != entry.end() && it->is_string() ? it->get<std::string>() : fallback;
}

}  // namespace

std::string SOLanguage::GetTextItem(std::string_view id) const {
  const LanguageValue* value = GetData(id);
  return value ? value->message : std::string();
}

std::shared_ptr<engine::Sprite> SOLanguage::GetImageItem(std::string_view id) const {
  const LanguageValue* value = GetData(id);
  return value && value->sprite.IsSet() ? value->sprite.Get() : nullptr;
}

const LanguageValue* SOLanguage::GetData(std::string_view id) const {
  // A linear scan in file order, so the first of two entries with the same id wins. The pointer is
  // good only while languageItems is not changed.
  for (const LanguageValue& value : languageItems)
    if (value.id == id) return &value;
  return nullptr;
}

std::shared_ptr<SOLanguage> SOLanguage::FromJson(const nlohmann::json& doc, std::string_view source) {
  if (!doc.is_object()) {
    engine::Log::Error("localization: {} is not a language table", source);
    return nullptr;
  }
  auto table = std::make_shared<SOLanguage>();
  table->languageCode = TextOr(doc, "languageCode", "en");
  table->language = engine::SystemLanguageFromName(TextOr(doc, "language"));
  auto rtl = doc.find("onRTL");
  table->onRTL = rtl != doc.end() && rtl->is_boolean() && rtl->get<bool>();
  // Read after languageCode, which serves as the name when the table gives none.
  table->nativeName = TextOr(doc, "nativeName", table->languageCode);
  auto items = doc.find("languageItems");
  if (items == doc.end() || !items->is_array()) {
    engine::Log::Error("localization: {} has no \"languageItems\" list", source);
    // The header fields are kept: the table can still be selected and just has no entries.
    return table;
  }
  int skipped = 0;
  for (const nlohmann::json& entry : *items) {
    if (!entry.is_object() || !entry.contains("id") || !entry["id"].is_string()) {
      ++skipped;
      continue;
    }
    LanguageValue value;
    value.id = entry["id"].get<std::string>();
    value.message = TextOr(entry, "message");
    value.font = TextOr(entry, "font");
    value.fontSize = NumberOr(entry, "fontSize", -1);
    value.characterSpacing = NumberOr(entry, "characterSpacing", 0);
    value.lineSpacing = NumberOr(entry, "lineSpacing", 0);
    if (std::string sprite = TextOr(entry, "sprite"); !sprite.empty()) value.sprite = content::SpriteRef(sprite);
    table->languageItems.push_back(std::move(value));
  }
  if (skipped > 0) engine::Log::Error("localization: {}: {} entries without an \"id\" skipped", source, skipped);
  return table;
}

std::shared_ptr<SOLanguage> SOLanguage::Load(std::string_view code) {
  // Codes come from the container asset; anything but letters, "_" and "-" could walk out of the folder.
  const bool plain = !code.empty() && std::all_of(code.begin(), code.end(), [](char c) {
    // The cast is needed because isalpha is undefined for negative char values, which bytes above
    // 127 can be.
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_' || c == '-';
  });
  // "pt_BR" passes; "../en" and "en.json" stop here, and so does an empty code.
  if (!plain) {
    engine::Log::Error("localization: \"{}\" is not a language code; table skipped", code);
    return nullptr;
  }
  const std::filesystem::path file = engine::Resources::Root() / "Languages" / (std::string(code) + ".json");
  std::error_code ec;
  // With an error code passed in, exists does not throw; a failed check returns false and counts
  // as a missing file.
  if (!std::filesystem::exists(file, ec)) {
    engine::Log::Error("localization: no language table Languages/{} ({})", code, file.string());
    return nullptr;
  }
  std::optional<nlohmann::json> doc = shell::ReadConfigJson(file);  // one line of its own when broken
  return doc ? FromJson(*doc, "Languages/" + std::string(code)) : nullptr;
}

}  // namespace localization
