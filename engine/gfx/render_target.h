// RenderTarget: a texture that the renderer draws a part of the scene into (offscreen), read back
// into CPU pixels so effects and the painting game can use the result like any other texture.
#pragma once

#include <memory>

#include "engine/backend/texture.h"

namespace engine {

class RenderTarget {
 public:
  RenderTarget(int width, int height) : texture_(std::make_shared<Texture>(width, height)) {}

  int Width() const { return texture_->Width(); }
  int Height() const { return texture_->Height(); }
  /// The pixels of the last render into this target (transparent before the first).
  const std::shared_ptr<Texture>& GetTexture() const { return texture_; }

 private:
  std::shared_ptr<Texture> texture_;
};

}  // namespace engine
