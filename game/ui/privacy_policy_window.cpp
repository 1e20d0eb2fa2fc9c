#include "game/ui/privacy_policy_window.h"

#include "engine/core/scene_object.h"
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
  if (!windowManager) windowManager = shell::GlobalDIHandler::GetItem<WindowManager>();
  Hide();
  if (windowManager) windowManager->ShowWindow<ParentsInfoWindow>(nullptr, WindowManager::OpenOverOther);
}

// The content is as tall as the text is when drawn, so the view scrolls exactly to its end.
void PrivacyPolicyWindow::LateUpdate() {
  if (!policyText || !scrollRect || !scrollRect->content) return;
  const float textHeight = policyText->TextSize().y;
  if (textHeight <= 0) return;
  engine::UiRect& content = scrollRect->content->Rect();
  const float wanted = textHeight + bottomPadding;
  if (std::abs(content.sizeDelta.y - wanted) > 0.5f) content.sizeDelta.y = wanted;
}

}  // namespace ui
