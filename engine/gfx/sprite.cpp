/*
 * Builds full-texture sprites; a null texture gives a null sprite.
 */
#include "engine/gfx/sprite.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture> texture, std::string name) {
  if (!texture) return nullptr;
  auto s = std::make_shared<Sprite>();
  s->rect = {0, 0, float(texture->Width()), float(texture->Height())};
  s->name = name.empty() ? texture->name : std::move(name);
  // Moved last, since the rect and the fallback name above still read it.
  s->texture = std::move(texture);
  return s;
}

}  // namespace engine
