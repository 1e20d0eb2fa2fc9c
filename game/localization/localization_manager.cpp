/*
 * Decides the current language and has the container select the table for it. Awake takes the
 * stored choice or the device's language, while SetLanguage stores a new choice first; both then
 * go through Setup. Readers get the result from CurrentTable, which IsRightToLeft reaches by way
 * of the service lookup.
 */
#include "game/localization/localization_manager.h"

#include "engine/core/log.h"
#include "engine/platform/device_locale.h"
#include "engine/platform/prefs.h"
#include "game/shell/const.h"
#include "game/shell/global_di_handler.h"

namespace localization {
namespace {

// A stored value outside the enumeration (a tampered file) counts as no choice.
engine::SystemLanguage StoredLanguage(engine::SystemLanguage deviceLanguage) {
  if (engine::Prefs::KindOf(shell::Const::SavedLanguage) == engine::PrefKind::None) return deviceLanguage;
  const int stored = engine::Prefs::GetInt(shell::Const::SavedLanguage, -1);
  // Unknown is the highest value accepted; -1, the fallback of the read above, fails here too.
  if (stored < 0 || stored > int(engine::SystemLanguage::Unknown)) {
    engine::Log::Error("localization: stored language {} is not a language; the device's is used", stored);
    return deviceLanguage;
  }
  return engine::SystemLanguage(stored);
}

}  // namespace

std::string LocalizationManager::GetLanguageCode() {
  return engine::DeviceLocale::LanguageCode();
}

const SOLanguage& LocalizationManager::CurrentTable() const {
  // Static because a reference is returned: it must outlive the call when there is no container.
  static const SOLanguage empty;
  return m_LanguagesContainer ? m_LanguagesContainer->Current() : empty;
}

void LocalizationManager::Awake() {
  shell::PerstitentObject<LocalizationManager>::Awake();
  SystemLanguage = engine::DeviceLocale::Language();
  CurrentLanguage = StoredLanguage(SystemLanguage);
  CurrentLanguageCode = GetLanguageCode();
  if (!m_LanguagesContainer) m_LanguagesContainer = SOLanguageContainer::InstanceOrEmpty();
  // Setup reads CurrentLanguage and CurrentLanguageCode, so both must be set before it.
  m_LanguagesContainer->Setup(*this);
}

void LocalizationManager::SetLanguage(engine::SystemLanguage language) {
  engine::Prefs::SetInt(shell::Const::SavedLanguage, int(language));
  CurrentLanguage = language;
  CurrentLanguageCode = std::string(engine::LanguageCodeOf(language));
  if (!m_LanguagesContainer) m_LanguagesContainer = SOLanguageContainer::InstanceOrEmpty();
  m_LanguagesContainer->Setup(*this);
  // Raised last, so that listeners which ask for the current table already get the new one.
  LanguageChanged.Invoke();
}

bool IsRightToLeft() {
  const LocalizationManager* manager = shell::GlobalDIHandler::GetItem<LocalizationManager>();
  return manager && manager->OnRTL();
}

}  // namespace localization
