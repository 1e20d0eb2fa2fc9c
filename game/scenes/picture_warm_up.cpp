#include "game/scenes/picture_warm_up.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/gfx/png_codec.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_system.h"

namespace scenes {

PictureWarmUp::PictureWarmUp(engine::SceneObject& screen) : screen_(&screen) {
  for (engine::Image* image : screen.GetComponentsInChildren<engine::Image>(true)) {
    if (!image->sprite || !image->sprite->texture) continue;
    const std::shared_ptr<engine::Texture>& texture = image->sprite->texture;
    const bool known = std::any_of(pictures_.begin(), pictures_.end(),
                                   [&](const std::weak_ptr<engine::Texture>& p) { return p.lock() == texture; });
    if (!known) pictures_.push_back(texture);
  }
}

void PictureWarmUp::Start(engine::SceneObject& screen) {
  // The phase runs copies of its hooks: the warm-up lives outside them.
  auto warmUp = std::make_shared<PictureWarmUp>(screen);
  engine::Engine::Current().AddPhaseHook(engine::FramePhase::Render, 2, [warmUp] { warmUp->Step(); });
}

void PictureWarmUp::Step() {
  engine::UiSystem& display = engine::UiSystem::Get();
  const bool shown = display.FramesPresented() > 0 || !display.GetWindow().HasDisplay();
  if (!released_) {
    if (!shown) return;
    released_ = true;
    engine::PngCodec::ReleaseHeldDecodes();
    return;
  }
  // Headless output draws only what a screenshot asks for; a screen on show uploads its own pictures.
  if (pictures_.empty() || !display.GetWindow().HasDisplay() || !screen_ || screen_->ActiveInHierarchy()) {
    pictures_.clear();
    return;
  }
  // One a frame: a screen-sized picture alone is a few milliseconds of copying.
  for (auto it = pictures_.begin(); it != pictures_.end();) {
    const std::shared_ptr<engine::Texture> texture = it->lock();
    if (!texture) {
      it = pictures_.erase(it);
      continue;
    }
    // A large picture goes up from its file a band at a time; the others wait for their worker's decode.
    if (!texture->HasPixels() && !texture->CanReadRows()) {
      ++it;
      continue;
    }
    // A picture going up in bands stays on the list until the device holds all of it.
    if (display.Device().Prepare(*texture)) pictures_.erase(it);
    return;
  }
}

}  // namespace scenes
