// SpriteRef: a sprite field of a content record, named by its resource path and loaded on first use.
// Records are loaded by the dozen (a level-screen page, the whole catalogue); loading every picture
// they name up front would hold hundreds of megabytes that nobody looks at.
#pragma once

#include <memory>
#include <string>

#include "engine/gfx/sprite.h"

namespace content {

class SpriteRef {
 public:
  SpriteRef() = default;
  /// A reference to the sprite at resource `path` ("" for none).
  explicit SpriteRef(std::string path) : path_(std::move(path)) {}
  /// A reference whose sprite is already loaded.
  SpriteRef(std::string path, std::shared_ptr<engine::Sprite> sprite)
      : path_(std::move(path)), sprite_(std::move(sprite)) {}

  const std::string& Path() const { return path_; }
  /// Whether this field names a sprite at all.
  bool IsSet() const { return !path_.empty() || sprite_; }
  /// The sprite, loaded through Resources on first use; null (with a log line) when it is missing.
  std::shared_ptr<engine::Sprite> Get() const;
  /// Whether the sprite is loaded in this reference.
  bool IsLoaded() const { return sprite_ != nullptr; }
  /// Forgets the sprite here and in the resource cache; the path stays for a later Get.
  void Unload();

 private:
  std::string path_;
  mutable std::shared_ptr<engine::Sprite> sprite_;
};

}  // namespace content
