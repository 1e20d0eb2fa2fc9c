/*
 * Loads a sprite when it is first asked for and keeps it until Unload; after a failed load, the
 * next Get tries again.
 */
#include "game/content/sprite_ref.h"

#include "engine/platform/resources.h"
#include "game/content/content_loaders.h"

namespace content {

std::shared_ptr<engine::Sprite> SpriteRef::Get() const {
  if (!sprite_ && !path_.empty()) {
    ContentLoaders::Register();
    sprite_ = engine::Resources::Load<engine::Sprite>(path_);
  }
  return sprite_;
}

void SpriteRef::Unload() {
  sprite_.reset();
  if (!path_.empty()) engine::Resources::Unload(path_);
}

}  // namespace content
