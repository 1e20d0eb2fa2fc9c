// HiddenByCompleteWindow: a game's own celebration (its completion stars) that makes way for the
// level-complete window: the window brings stars of its own, and the game's would peek out dimmed
// around it. The object hides the moment the finished level is reported; the game shows it again at
// its next completion.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace flow {
class SceneController;
}

namespace ui {

class HiddenByCompleteWindow : public engine::Component {
 public:
  /// Found through the service lookup when not configured.
  engine::Ref<flow::SceneController> sceneController;

 protected:
  void OnEnable() override;

 private:
  bool listening_ = false;
};

}  // namespace ui
