// RateWindow: invites the parents to rate the game. Its Rate button remembers that they went to rate
// and asks for the store page behind the parental gate; "later" closes it.
#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "game/ui/window.h"

namespace ui {

class RateWindow : public Window {
 public:
  /// The texts worded for each store; this platform's are shown.
  std::vector<engine::Ref<engine::SceneObject>> m_AndroidTexts;
  std::vector<engine::Ref<engine::SceneObject>> m_iOSTexts;

  void Show(flow::ArgumentsPtr hashtable) override;
  /// Stores Rate = true, closes the window and asks for the store page (behind the gate).
  void Rate();
};

}  // namespace ui
