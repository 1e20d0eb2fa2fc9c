// PictureWarmUp: readies the pictures of a screen that is built but shown a while later (the menu behind
// the loading screen), built with its decodes held back (PngCodec::AssetDecode::OnWorkersWhenReleased).
// Once the first frame is on screen it hands those decodes to the workers; then, while the screen is still
// hidden, it sends one decoded picture a frame to the renderer (a large one, which is not decoded ahead,
// goes up from its file a few bands a frame), so that the frame the screen appears in only draws.
#pragma once

#include <memory>
#include <vector>

#include "engine/backend/texture.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

namespace scenes {

class PictureWarmUp {
 public:
  /// Takes the pictures drawn by the Images under `screen`, inactive ones too.
  explicit PictureWarmUp(engine::SceneObject& screen);
  /// Starts a warm-up of `screen` on the running engine, stepped after each frame's drawing.
  static void Start(engine::SceneObject& screen);
  /// Releases the held decodes once a frame is shown (at once without a display); later calls send one
  /// decoded picture (or a few bands of a large one) to the renderer, until none is left or the screen shows.
  void Step();
  /// Pictures not yet sent to the renderer.
  std::size_t Waiting() const { return pictures_.size(); }

 private:
  engine::Ref<engine::SceneObject> screen_;
  std::vector<std::weak_ptr<engine::Texture>> pictures_;
  bool released_ = false;
};

}  // namespace scenes
