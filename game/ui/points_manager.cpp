#include "game/ui/points_manager.h"

#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "game/ui/level_page_scroller.h"

namespace ui {

namespace {
void Show(const engine::Ref<engine::SceneObject>& object, bool show) {
  if (object) object->SetActive(show);
}
}  // namespace

void PointsManager::Awake() {
  for (std::size_t i = 0; i < selectedPoints.size(); ++i) {
    engine::Button* button = selectedPoints[i] ? selectedPoints[i]->Owner().GetComponent<engine::Button>() : nullptr;
    if (button) button->onClick.AddListener(*this, [this, i] {
        if (pageScroller) pageScroller->TurnToPage(int(i));
      });
  }
}

void PointsManager::HideArrows() {
  for (auto* arrow : {&buttonRight, &buttonLeft, &buttonRight2, &buttonLeft2}) Show(*arrow, false);
}

void PointsManager::SetPagesNum(int pagesNum) {
  pages = pagesNum;
  for (std::size_t i = 0; i < selectedPoints.size(); ++i)
    if (selectedPoints[i]) selectedPoints[i]->Owner().SetActive(int(i) <= pages);
  if (dotSpacing <= 0) return;
  // Centred on the row whatever the game's page count; right to left the first page's dot is rightmost.
  const float side = rightToLeft_ ? -1.f : 1.f;
  for (std::size_t i = 0; i < selectedPoints.size() && int(i) <= pages; ++i) {
    if (!selectedPoints[i]) continue;
    engine::UiRect& rect = selectedPoints[i]->Owner().Rect();
    rect.anchoredPosition.x = side * (float(i) - float(pages) / 2) * dotSpacing;
  }
  // The arrows beside the dots (near-square screens) stay a dot's width beyond the row's ends.
  const float arrowX = (float(pages) / 2 + 1.5f) * dotSpacing;
  if (buttonLeft2) buttonLeft2->Rect().anchoredPosition.x = -arrowX;
  if (buttonRight2) buttonRight2->Rect().anchoredPosition.x = arrowX;
}

void PointsManager::PageChanged() {
  const int current = pageScroller ? pageScroller->CurrentPage() : 0;
  ButtonsActive(current);
  for (std::size_t i = 0; i < selectedPoints.size(); ++i)
    if (selectedPoints[i]) selectedPoints[i]->SetSelection(int(i) == current);
}

void PointsManager::SetRightToLeft(bool rightToLeft) {
  if (rightToLeft == rightToLeft_) return;
  rightToLeft_ = rightToLeft;
  // The dots sit symmetrically about the row's centre, so mirroring each one reverses their order.
  for (const auto& point : selectedPoints) {
    if (!point) continue;
    engine::UiRect& rect = point->Owner().Rect();
    rect.anchoredPosition = {-rect.anchoredPosition.x, rect.anchoredPosition.y};
  }
  PageChanged();
}

void PointsManager::ButtonsActive(int page) {
  if (noLevels_) {
    HideArrows();
    return;
  }
  bool on = true, back = true;
  if (page == 0) back = false;
  else if (page == pages) on = false;
  const bool right = rightToLeft_ ? back : on, left = rightToLeft_ ? on : back;
  Show(buttonRight, right);
  Show(buttonRight2, right);
  Show(buttonLeft, left);
  Show(buttonLeft2, left);
}

}  // namespace ui
