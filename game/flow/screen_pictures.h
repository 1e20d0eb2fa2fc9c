// ScreenPictures: keeps the pictures of the menu and the level screen out of memory while a game is
// played (neither screen can show before the game's back button), and reads them back on workers in
// the 0.3 s between that button and the screen's return, so they show without a decode in their frame.
// It sits on the object that holds the screens; the menu joins it after the loading screen.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class SceneObject;
}

namespace flow {

class SceneController;

class ScreenPictures : public engine::Component {
 public:
  /// The level screen's object (from the scene configuration).
  engine::Ref<engine::SceneObject> levelScreen;
  /// Whose back-to-menu step announces a screen's return; the service lookup's when left empty.
  engine::Ref<SceneController> sceneController;

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  engine::SceneObject* MenuScreen() const;
  void Listen();

  bool listening_ = false;
  bool releaseWanted_ = false;
};

}  // namespace flow
