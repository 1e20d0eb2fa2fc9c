// LanguageChooser: the parents' choice of language — one button per language, named in that language.
// A tap switches the game to it at once (stored, every text refreshes); the current one is marked.
// Scene fields: choices (each language with its button and the image that marks it), chosenSprite and
// plainSprite (the marked and the plain button), localizationManager (default: the service lookup).
#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/gfx/sprite.h"
#include "engine/platform/system_language.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/localization/localization_manager.h"

namespace localization {

class LanguageChooser : public engine::Component {
 public:
  struct Choice {
    engine::SystemLanguage language = engine::SystemLanguage::Unknown;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Image> background;
  };
  std::vector<Choice> choices;
  std::shared_ptr<engine::Sprite> chosenSprite;
  std::shared_ptr<engine::Sprite> plainSprite;
  engine::Ref<LocalizationManager> localizationManager;

  /// Switches the game to `language`; nothing happens when it is already the one shown.
  void Choose(engine::SystemLanguage language);
  /// The language whose table is shown (Unknown without a manager).
  engine::SystemLanguage Shown() const;

 protected:
  void Start() override;

 private:
  void Refresh();
};

}  // namespace localization
