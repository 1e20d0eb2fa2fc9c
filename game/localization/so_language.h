// SOLanguage: one language's table — which language it is, whether it is written right to left, its
// own name for the language chooser, and its entries, read from "Languages/<code>".
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/gfx/sprite.h"
#include "engine/platform/system_language.h"
#include "game/localization/language_value.h"

namespace localization {

class SOLanguage {
 public:
  engine::SystemLanguage language = engine::SystemLanguage::Unknown;
  std::string languageCode = "en";
  bool onRTL = false;
  /// The language's name in itself ("Deutsch"), shown by the language chooser.
  std::string nativeName;
  std::vector<LanguageValue> languageItems;

  const std::vector<LanguageValue>& LanguageItems() const { return languageItems; }
  bool OnRTL() const { return onRTL; }

  /// The message of the first entry with exactly this id, or the empty text.
  std::string GetTextItem(std::string_view id) const;
  /// The picture of the first entry with this id, or null.
  std::shared_ptr<engine::Sprite> GetImageItem(std::string_view id) const;
  /// The first entry with this id, or null.
  const LanguageValue* GetData(std::string_view id) const;

  /// The table in `doc`; `source` names it in log lines. Entries without an identifier are skipped
  /// (one line for the table); null (with a line) when `doc` is no table at all.
  static std::shared_ptr<SOLanguage> FromJson(const nlohmann::json& doc, std::string_view source);
  /// The table in the resources at "Languages/<code>.json"; null (with one log line) when missing or broken.
  static std::shared_ptr<SOLanguage> Load(std::string_view code);
};

}  // namespace localization
