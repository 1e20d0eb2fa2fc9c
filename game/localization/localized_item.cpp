/*
 * Looks up the manager before subscribing and filling, because Container falls back on the
 * manager's tables when the item has none of its own.
 */
#include "game/localization/localized_item.h"

#include "game/shell/global_di_handler.h"

namespace localization {

void LocalizedItem::Start() {
  shell::GlobalDIHandler::Resolve(localizationManager);
  if (localizationManager) localizationManager->LanguageChanged.AddListener(*this, [this] { ChangeState(); });
  ChangeState();
}

const localization::SOLanguageContainer* LocalizedItem::Container() const {
  if (SOLanguageContainer) return SOLanguageContainer.get();
  return localizationManager ? localizationManager->m_LanguagesContainer.get() : nullptr;
}

}  // namespace localization
