/*
 * Connects each choice's button to a language switch and marks the choice whose language is shown.
 * A tap only tells the manager; the marks change when its LanguageChanged event calls Refresh, and
 * Start calls Refresh once for the first marks.
 */
#include "game/localization/language_chooser.h"

#include "game/shell/global_di_handler.h"

namespace localization {

void LanguageChooser::Start() {
  shell::GlobalDIHandler::Resolve(localizationManager);
  for (const Choice& choice : choices) {
    if (!choice.button) continue;
    const engine::SystemLanguage language = choice.language;
    choice.button->onClick.AddListener(*this, [this, language] { Choose(language); });
  }
  if (localizationManager) localizationManager->LanguageChanged.AddListener(*this, [this] { Refresh(); });
  Refresh();
}

engine::SystemLanguage LanguageChooser::Shown() const {
  // This is the table's language, not the requested one, so a fallback to the default table marks
  // the default's language.
  return localizationManager ? localizationManager->CurrentTable().language : engine::SystemLanguage::Unknown;
}

void LanguageChooser::Choose(engine::SystemLanguage language) {
  if (!localizationManager || language == Shown()) return;
  localizationManager->SetLanguage(language);
}

void LanguageChooser::Refresh() {
  const engine::SystemLanguage shown = Shown();
  for (const Choice& choice : choices)
    if (choice.background) choice.background->sprite = choice.language == shown ? chosenSprite : plainSprite;
}

}  // namespace localization
