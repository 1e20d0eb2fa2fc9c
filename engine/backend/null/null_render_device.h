// The headless device that draws nothing on screen: it counts what it was asked to draw (for tests of
// the traversal) and reads back a blank output, so long headless runs cost no drawing. Offscreen
// targets are drawn for real, on the CPU (TriangleRasterizer), so headless code that renders into a
// texture gets its pixels. Screen pixel tests use the SDL software device instead.
#pragma once

#include <vector>

#include "engine/backend/render_device.h"

namespace engine {

class NullRenderDevice : public RenderDevice {
 public:
  explicit NullRenderDevice(Vec2 size = {1920, 1080}) : size_(size) {}

  std::string Name() const override { return "null"; }
  Vec2 OutputSize() const override { return size_; }
  void SetOutputSize(int width, int height) override { size_ = {float(width), float(height)}; }
  void Begin(Color clear) override;
  void SetClip(const Rect* pixels) override;
  void Draw(Texture* texture, std::span<const RenderVertex> vertices, std::span<const int> indices) override;
  void SetVSync(bool) override {}
  void Present() override {}
  std::shared_ptr<Texture> ReadPixels() override;
  bool BeginTarget(int width, int height) override;
  void EndTarget(Texture& into) override;

  /// Draw calls and triangles since the last Begin.
  int DrawCalls() const { return drawCalls_; }
  int Triangles() const { return triangles_; }
  int ClippedDrawCalls() const { return clippedDraws_; }

 private:
  Vec2 size_;
  Color clear_;
  bool clipped_ = false;
  int drawCalls_ = 0, triangles_ = 0, clippedDraws_ = 0;
  bool targetActive_ = false;
  int targetWidth_ = 0, targetHeight_ = 0;
  std::vector<Color32> target_;  // bottom row first
  PixelRect targetClip_;
};

}  // namespace engine
