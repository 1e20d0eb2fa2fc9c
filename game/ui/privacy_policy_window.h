// PrivacyPolicyWindow: the game's privacy text in a view that a finger scrolls freely, with a close
// button that goes back to the parents' window.
#pragma once

#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_view.h"
#include "game/ui/window.h"

namespace ui {

class PrivacyPolicyWindow : public Window {
 public:
  engine::Ref<engine::Button> closeButton;
  /// The scrolling view and the text in its content (whose height follows the text).
  engine::Ref<engine::ScrollView> scrollRect;
  engine::Ref<engine::Label> policyText;
  /// Shown right under the text, in the same content (the data folders); may be empty.
  engine::Ref<engine::SceneObject> footer;
  /// Layout units kept free under the text's last line.
  float bottomPadding = 60;

  /// Shows the text from its top; the close button calls Close.
  void Show(flow::ArgumentsPtr hashtable) override;
  /// Hides the window and shows the parents' window again.
  void Close();

 protected:
  void LateUpdate() override;
};

}  // namespace ui
