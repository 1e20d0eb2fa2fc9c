// A device whose output keeps its picture between frames, as a window does whose driver copies the
// picture out when showing it: drawn on the CPU, every pixel clipped exactly, so a frame that redraws
// only its changed parts can be compared with a full redraw pixel for pixel; it keeps layers as a GPU does.
// Slow: for small outputs.
#pragma once

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/backend/null/triangle_rasterizer.h"
#include "engine/backend/render_device.h"
#include "engine/gfx/pixel_ops.h"

namespace testing_support {

class KeptPictureDevice : public engine::RenderDevice {
 public:
  explicit KeptPictureDevice(engine::Vec2 size) { SetOutputSize(int(size.x), int(size.y)); }

  std::string Name() const override { return "kept picture"; }
  engine::Vec2 OutputSize() const override { return {float(width_), float(height_)}; }
  void SetOutputSize(int width, int height) override {
    if (width <= 0 || height <= 0 || (width == width_ && height == height_)) return;
    width_ = width;
    height_ = height;
    output_.assign(std::size_t(width) * std::size_t(height), engine::Color32{});
    clip_ = {0, 0, width, height};
  }
  void Begin(engine::Color clear) override {
    auto& pixels = layer_ >= 0 ? layers_[layer_] : target_ ? targetPixels_ : output_;
    std::fill(pixels.begin(), pixels.end(), engine::ToColor32(clear));
    SetClip(nullptr);
  }
  void SetClip(const engine::Rect* pixels) override {
    const int w = target_ ? targetWidth_ : width_, h = target_ ? targetHeight_ : height_;
    if (!pixels) {
      clip_ = {0, 0, w, h};
      return;
    }
    const int x0 = int(std::lround(pixels->x)), y0 = int(std::lround(pixels->y));
    const int x1 = int(std::lround(pixels->x + pixels->width)), y1 = int(std::lround(pixels->y + pixels->height));
    clip_ = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
  }
  void Draw(engine::Texture* texture, std::span<const engine::RenderVertex> vertices,
            std::span<const int> indices) override {
    const engine::Texture* drawn = texture ? &Uploaded(*texture) : nullptr;
    if (layer_ >= 0)
      engine::TriangleRasterizer::Draw({layers_[layer_].data(), width_, height_}, drawn, vertices, indices, clip_);
    else if (target_)
      engine::TriangleRasterizer::Draw({targetPixels_.data(), targetWidth_, targetHeight_}, drawn, vertices, indices,
                                       clip_);
    else
      engine::TriangleRasterizer::Draw({output_.data(), width_, height_}, drawn, vertices, indices, clip_);
  }
  void SetVSync(bool) override {}
  void Present() override {}
  bool KeepsPicture() const override { return true; }
  std::shared_ptr<engine::Texture> ReadPixels() override {
    auto out = std::make_shared<engine::Texture>(width_, height_);
    out->SetPixels(output_);
    out->Apply();
    return out;
  }
  // Layers of the output's size, composed and laid over exactly as drawn (straight alpha, as every draw).
  bool LayersUsable() const override { return layersUsable && !target_ && layer_ < 0; }
  bool BeginLayer(int slot) override {
    if (!LayersUsable() || slot < 0 || slot > 1) return false;
    layers_[slot].assign(output_.size(), engine::Color32{});
    layer_ = slot;
    clip_ = {0, 0, width_, height_};
    return true;
  }
  void EndLayer() override {
    layer_ = -1;
    SetClip(nullptr);
  }
  void DrawLayer(int slot, bool over) override {
    if (slot < 0 || slot > 1 || layers_[slot].size() != output_.size()) return;
    ++layerCopies;
    const int x0 = std::max(0, clip_.x), y0 = std::max(0, clip_.y);
    const int x1 = std::min(width_, clip_.x + clip_.width), y1 = std::min(height_, clip_.y + clip_.height);
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const std::size_t i = std::size_t(y) * std::size_t(width_) + std::size_t(x);
        output_[i] = over ? engine::PixelOps::BlendOver(output_[i], layers_[slot][i]) : layers_[slot][i];
      }
  }
  void DropLayer(int slot) override {
    if (slot >= 0 && slot <= 1) layers_[slot].clear();
  }
  bool ReadLayerRows(int slot, int x, int y, int width, int rows, std::vector<engine::Color32>& out) override {
    if (slot < 0 || slot > 1 || layers_[slot].size() != output_.size()) return false;
    if (x < 0 || y < 0 || width <= 0 || rows <= 0 || x + width > width_ || y + rows > height_) return false;
    out.resize(std::size_t(width) * std::size_t(rows));
    for (int r = 0; r < rows; ++r)
      std::copy_n(&layers_[slot][std::size_t(y + r) * std::size_t(width_) + std::size_t(x)], width,
                  &out[std::size_t(r) * std::size_t(width)]);
    return true;
  }
  /// Whether the device offers layers (a test turns them off to compare).
  bool layersUsable = true;
  /// Layer copies laid on the output so far.
  int layerCopies = 0;

  bool BeginTarget(int width, int height) override {
    if (width <= 0 || height <= 0) return false;
    target_ = true;
    targetWidth_ = width;
    targetHeight_ = height;
    targetPixels_.assign(std::size_t(width) * std::size_t(height), engine::Color32{});
    clip_ = {0, 0, width, height};
    return true;
  }
  void EndTarget(engine::Texture& into) override {
    if (!target_) return;
    target_ = false;
    if (into.Width() == targetWidth_ && into.Height() == targetHeight_) {
      into.SetPixels(targetPixels_);
      into.Apply();
    }
    SetClip(nullptr);
  }

 private:
  /// The device's own copy of a texture, brought up to date with what was applied, as a GPU's is: pixels
  /// written but not applied are not drawn.
  struct KeptCopy : engine::DeviceCopy {
    KeptCopy(int width, int height) : texture(width, height) {}
    engine::Texture texture;
  };
  static const engine::Texture& Uploaded(engine::Texture& texture) {
    // A copy left by the device this one replaced (the real window's) is not ours: made again in full.
    auto kept = std::dynamic_pointer_cast<KeptCopy>(texture.rendererData);
    engine::PixelRect area = texture.TakeUploadRect();
    if (!kept || kept->texture.Width() != texture.Width() || kept->texture.Height() != texture.Height()) {
      kept = std::make_shared<KeptCopy>(texture.Width(), texture.Height());
      area = {0, 0, texture.Width(), texture.Height()};
      texture.rendererData = kept;
    }
    engine::Texture& copy = kept->texture;
    copy.filter = texture.filter;
    for (int y = area.y; y < area.y + area.height; ++y)
      for (int x = area.x; x < area.x + area.width; ++x) copy.SetPixel(x, y, texture.GetPixel(x, y));
    return copy;
  }

  int width_ = 0, height_ = 0;
  std::vector<engine::Color32> output_;
  int layer_ = -1;
  std::vector<engine::Color32> layers_[2];
  bool target_ = false;
  int targetWidth_ = 0, targetHeight_ = 0;
  std::vector<engine::Color32> targetPixels_;
  engine::PixelRect clip_;
};

}  // namespace testing_support
