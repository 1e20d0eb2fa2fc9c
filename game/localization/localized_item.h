// LocalizedItem: the base of on-screen items that follow the language. When it starts it finds the
// manager (unless set), listens to its LanguageChanged for as long as the item lives, and fills
// itself once; ChangeState refreshes it from the current table.
// Scene fields: SOLanguageContainer (default: the manager's), localizationManager (default: the
// service lookup), id.
#pragma once

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/localization/localization_manager.h"

namespace localization {

class LocalizedItem : public engine::Component {
 public:
  std::shared_ptr<localization::SOLanguageContainer> SOLanguageContainer;
  engine::Ref<LocalizationManager> localizationManager;
  /// The identifier looked up in the tables.
  std::string id;

  /// Refreshes the item from the current table.
  virtual void ChangeState() {}

 protected:
  void Start() override;
  /// The container in use: the item's own, else the manager's; null before Start without either.
  const localization::SOLanguageContainer* Container() const;
};

}  // namespace localization
