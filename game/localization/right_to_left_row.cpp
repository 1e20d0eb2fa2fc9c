/*
 * Keeps the items' layout in step with the language's direction: Start and each LanguageChanged
 * call Follow, which mirrors the items when the direction differs from the one they have now.
 */
#include "game/localization/right_to_left_row.h"

#include "engine/ui/label.h"
#include "game/localization/localized_text.h"
#include "game/shell/global_di_handler.h"

namespace localization {

void RightToLeftRow::Start() {
  shell::GlobalDIHandler::Resolve(localizationManager);
  if (localizationManager) localizationManager->LanguageChanged.AddListener(*this, [this] { Follow(); });
  Follow();
}

void RightToLeftRow::Follow() {
  const bool rtl = localizationManager && localizationManager->OnRTL();
  // Mirroring undoes itself, so a change between two languages of the same direction must not run
  // it again.
  if (rtl == mirrored_) return;
  mirrored_ = rtl;
  for (const auto& item : items)
    if (item) Mirror(*item);
}

void RightToLeftRow::Mirror(engine::SceneObject& o) {
  engine::UiRect& rect = o.Rect();
  // Saved because the next line overwrites it: anchors 0 and 0.25 become 0.75 and 1.
  const float minX = rect.anchorMin.x;
  rect.anchorMin.x = 1 - rect.anchorMax.x;
  rect.anchorMax.x = 1 - minX;
  rect.pivot.x = 1 - rect.pivot.x;
  rect.anchoredPosition.x = -rect.anchoredPosition.x;
  // A localized text swaps its own edge with the language.
  if (auto* label = o.GetComponent<engine::Label>(); label && !o.GetComponent<LocalizedItem>())
    label->alignment = LocalizedText::MirroredAlignment(label->alignment);
}

}  // namespace localization
