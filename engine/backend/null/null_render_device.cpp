/*
 * Counts draws from one Begin to the next, and rasterises them on the CPU only while an offscreen
 * target is active. BeginTarget allocates fresh pixels, Draw fills them within the current clip,
 * and EndTarget hands them to a texture and goes back to counting alone. SetClip serves both the
 * clipped-draw count and the target's clip rectangle.
 */
#include "engine/backend/null/null_render_device.h"

#include <algorithm>
#include <cmath>

#include "engine/backend/null/triangle_rasterizer.h"

namespace engine {

void NullRenderDevice::Begin(Color clear) {
  clear_ = clear;
  clipped_ = false;
  drawCalls_ = triangles_ = clippedDraws_ = 0;
  if (targetActive_) {
    std::fill(target_.begin(), target_.end(), ToColor32(clear));
    targetClip_ = {0, 0, targetWidth_, targetHeight_};
  }
}

void NullRenderDevice::SetClip(const Rect* pixels) {
  clipped_ = pixels != nullptr;
  if (!targetActive_) return;
  if (!pixels) {
    targetClip_ = {0, 0, targetWidth_, targetHeight_};
    return;
  }
  // Pixels whose centres lie inside the rectangle.
  const int x0 = int(std::lround(pixels->x)), y0 = int(std::lround(pixels->y));
  // Rounding both edges, not the width, lets adjoining clips meet without a gap: x 10.4 with width
  // 5.2 covers columns 10 to 15.
  const int x1 = int(std::lround(pixels->x + pixels->width)), y1 = int(std::lround(pixels->y + pixels->height));
  targetClip_ = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

bool NullRenderDevice::BeginTarget(int width, int height) {
  if (width <= 0 || height <= 0) return false;
  targetActive_ = true;
  targetWidth_ = width;
  targetHeight_ = height;
  target_.assign(std::size_t(width) * std::size_t(height), Color32{});
  targetClip_ = {0, 0, width, height};
  return true;
}

void NullRenderDevice::EndTarget(Texture& into) {
  if (!targetActive_) return;
  targetActive_ = false;
  // A texture of another size is left untouched, and the target is closed all the same.
  if (into.Width() == targetWidth_ && into.Height() == targetHeight_) {
    into.SetPixels(target_);
    into.Apply();
  }
}

void NullRenderDevice::Draw(Texture* texture, std::span<const RenderVertex> vertices, std::span<const int> indices) {
  if (texture) texture->TakeUploadRect();
  if (targetActive_)
    TriangleRasterizer::Draw({target_.data(), targetWidth_, targetHeight_}, texture, vertices, indices, targetClip_);
  ++drawCalls_;
  triangles_ += int(indices.size() / 3);
  if (clipped_) ++clippedDraws_;
}

std::shared_ptr<Texture> NullRenderDevice::ReadPixels() {
  return std::make_shared<Texture>(int(size_.x), int(size_.y), ToColor32(clear_));
}

}  // namespace engine
