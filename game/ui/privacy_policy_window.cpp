#include "game/ui/privacy_policy_window.h"

#include <cmath>
#include <vector>

#include "engine/core/scene_object.h"
#include "game/audio/sounds_manager.h"
#include "game/audio/sounds_titles.h"
#include "game/shell/global_di_handler.h"
#include "game/ui/parents_info_window.h"
#include "game/ui/window_manager.h"

namespace ui {

void PrivacyPolicyWindow::Show(flow::ArgumentsPtr hashtable) {
  Window::Show(std::move(hashtable));
  if (closeButton) {
    closeButton->onClick.RemoveAllListeners();
    closeButton->onClick.AddListener(*this, [this] { Close(); });
  }
  if (scrollRect) scrollRect->SetNormalizedPosition({0, 1});
}

void PrivacyPolicyWindow::Close() {
  if (auto* sounds = shell::GlobalDIHandler::GetItem<audio::SoundsManager>()) sounds->PlaySound(audio::SoundsTitles::MenuBtnClick);
  shell::GlobalDIHandler::Resolve(windowManager);
  Hide();
  if (windowManager) windowManager->ShowWindow<ParentsInfoWindow>(nullptr, WindowManager::OpenOverOther);
}

// The content is as tall as the text (and its footer) is when drawn, so the view scrolls exactly to its end.
void PrivacyPolicyWindow::LateUpdate() {
  if (!policyText || !scrollRect || !scrollRect->content) return;
  // Lays the text out now (as drawing would) when it has not been drawn yet, so that the first
  // picture of the window already has the footer in its place.
  if (policyText->TextSize().y <= 0) {
    std::vector<engine::UiMesh> unused;
    policyText->PopulateMesh(unused);
  }
  const float textHeight = policyText->TextSize().y;
  if (engine::SceneObject* f = footer.Get()) f->SetActive(textHeight > 0);
  if (textHeight <= 0) return;
  float wanted = textHeight + bottomPadding;
  if (engine::SceneObject* f = footer.Get()) {
    f->Rect().anchoredPosition.y = -(textHeight + bottomPadding / 2);
    wanted += f->Rect().Size().y;
  }
  engine::UiRect& content = scrollRect->content->Rect();
  if (std::abs(content.sizeDelta.y - wanted) > 0.5f) content.sizeDelta.y = wanted;
}

}  // namespace ui
