// LocalizationManager: the game's current language — the stored choice ("SavedLanguage") when there is
// one, else the device's — and the table that serves it. Choosing another language stores it and
// raises LanguageChanged, on which every localized item on screen refreshes.
// Scene fields: m_LanguagesContainer (default: the "Configs/SOLanguageContainer" asset).
#pragma once

#include <memory>
#include <string>

#include "engine/core/event.h"
#include "engine/platform/system_language.h"
#include "game/localization/so_language_container.h"
#include "game/shell/perstitent_object.h"

namespace localization {

class LocalizationManager : public shell::PerstitentObject<LocalizationManager> {
 public:
  /// Raised after the current language changed (SetLanguage).
  engine::Event<> LanguageChanged;
  std::shared_ptr<SOLanguageContainer> m_LanguagesContainer;
  /// The device's language.
  engine::SystemLanguage SystemLanguage = engine::SystemLanguage::Unknown;
  /// The language shown: the stored choice, else the device's.
  engine::SystemLanguage CurrentLanguage = engine::SystemLanguage::Unknown;
  /// The code used when no table is made for CurrentLanguage itself.
  std::string CurrentLanguageCode;

  /// The device's preferred locale cut at the first "_" ("pt_BR" -> "pt"); empty when it gives none.
  static std::string GetLanguageCode();
  /// The table in use (the default one without a container).
  const SOLanguage& CurrentTable() const;
  /// The current table is written right to left: mirror the layout, lay text out from the right.
  bool OnRTL() const { return CurrentTable().OnRTL(); }
  /// Switches to `language` now: stores it as "SavedLanguage", selects its table, raises LanguageChanged.
  void SetLanguage(engine::SystemLanguage language);

 protected:
  void Awake() override;
};

/// Whether the game's current language is written right to left (false when no manager runs).
bool IsRightToLeft();

}  // namespace localization
