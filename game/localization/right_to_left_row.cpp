#include "game/localization/right_to_left_row.h"

#include "game/shell/global_di_handler.h"

namespace localization {

void RightToLeftRow::Start() {
  shell::GlobalDIHandler::Resolve(localizationManager);
  if (localizationManager) localizationManager->LanguageChanged.AddListener(*this, [this] { Follow(); });
  Follow();
}

void RightToLeftRow::Follow() {
  const bool rtl = localizationManager && localizationManager->OnRTL();
  if (rtl == mirrored_) return;
  mirrored_ = rtl;
  for (const auto& item : items) {
    if (!item) continue;
    engine::UiRect& rect = item->Rect();
    rect.anchoredPosition = {-rect.anchoredPosition.x, rect.anchoredPosition.y};
  }
}

}  // namespace localization
