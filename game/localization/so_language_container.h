// SOLanguageContainer: the language tables and the choice among them — by the device's language, then
// by language code, then the default table. Loaded once from "Configs/SOLanguageContainer", which
// names the tables by code; a table that is missing or broken is left out (its loader logs why).
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"
#include "game/localization/so_language.h"
#include "game/shell/base/config_asset_base.h"

namespace localization {

class LocalizationManager;

class SOLanguageContainer : public shell::ConfigAssetBase<SOLanguageContainer> {
 public:
  static constexpr std::string_view TypeName = "SOLanguageContainer";

  /// Used when nothing else matches; never null in a container made by FromJson (an empty table at worst).
  std::shared_ptr<SOLanguage> m_DefaultLanguages = std::make_shared<SOLanguage>();
  /// Matched by system language.
  std::vector<std::shared_ptr<SOLanguage>> languages;
  /// Matched by language code, in any letter case.
  std::vector<std::shared_ptr<SOLanguage>> extraLanguages;
  engine::Ref<LocalizationManager> localizationManager;
  /// The selected table (the default one until Setup).
  std::shared_ptr<SOLanguage> CurrentLanguage;

  std::string GetText(std::string_view id) const;
  std::shared_ptr<engine::Sprite> GetSprite(std::string_view id) const;
  /// The current table's entry for `id`, or null.
  const LanguageValue* GetLanguageData(std::string_view id) const;
  /// The current table, or the default one before anything was selected.
  const SOLanguage& Current() const;

  /// Selects the table for the manager's current language and language code.
  void Setup(LocalizationManager& manager);
  /// The first of `languages` for `language`; unless found (or for Unknown), the first of
  /// `extraLanguages` whose code matches `code` in any letter case; else the default table.
  void Select(engine::SystemLanguage language, std::string_view code);
  /// Every table once, the default first, then in list order (what the language chooser offers).
  std::vector<std::shared_ptr<SOLanguage>> Tables() const;

  /// {"defaultLanguage": code, "languages": [codes], "extraLanguages": [codes]}, tables loaded by code.
  static std::shared_ptr<SOLanguageContainer> FromJson(const nlohmann::json& doc);
  /// The configuration asset, or (with its log line) a container holding only an empty default table.
  static std::shared_ptr<SOLanguageContainer> InstanceOrEmpty();
};

}  // namespace localization
