#include "engine/backend/null/null_render_device.h"

namespace engine {

void NullRenderDevice::Begin(Color clear) {
  clear_ = clear;
  clipped_ = false;
  drawCalls_ = triangles_ = clippedDraws_ = 0;
}

void NullRenderDevice::Draw(Texture* texture, std::span<const RenderVertex>, std::span<const int> indices) {
  if (texture) texture->TakeUploadRect();
  ++drawCalls_;
  triangles_ += int(indices.size() / 3);
  if (clipped_) ++clippedDraws_;
}

std::shared_ptr<Texture> NullRenderDevice::ReadPixels() {
  return std::make_shared<Texture>(int(size_.x), int(size_.y), ToColor32(clear_));
}

}  // namespace engine
