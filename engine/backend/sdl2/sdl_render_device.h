// RenderDevice on SDL_Renderer: SDL_RenderGeometry for every triangle list, one SDL_Texture per CPU
// texture (the changed rectangle uploaded, flipped to SDL's top-down order), straight-alpha blending.
#pragma once

#include <SDL.h>

#include <memory>
#include <vector>

#include "engine/backend/render_device.h"

namespace engine::sdl {

class SdlRenderDevice : public RenderDevice {
 public:
  /// Takes ownership of `renderer` (and of `surface`, the headless output, when given).
  SdlRenderDevice(SDL_Renderer* renderer, SDL_Surface* surface, std::string name);
  ~SdlRenderDevice() override;

  std::string Name() const override { return name_; }
  Vec2 OutputSize() const override;
  void SetOutputSize(int width, int height) override;
  void Begin(Color clear) override;
  void SetClip(const Rect* pixels) override;
  void Draw(Texture* texture, std::span<const RenderVertex> vertices, std::span<const int> indices) override;
  void SetVSync(bool on) override;
  void Present() override;
  bool KeepsPicture() const override { return keepsPicture_; }
  std::shared_ptr<Texture> ReadPixels() override;
  bool BeginTarget(int width, int height) override;
  void EndTarget(Texture& into) override;
  bool Prepare(Texture& texture) override;
  bool LayersUsable() const override;
  bool BeginLayer(int slot) override;
  void EndLayer() override;
  void DrawLayer(int slot, bool over) override;
  void DropLayer(int slot) override;
  bool ReadLayerRows(int slot, int x, int y, int width, int rows, std::vector<Color32>& out) override;

 private:
  /// The device's copy of `texture`, brought up to date; a picture going up from its file in bands sends
  /// at most `rowPixels` more of them (the whole rest for a draw).
  SDL_Texture* Upload(Texture& texture, std::size_t rowPixels = SIZE_MAX);
  bool DrawAsCopy(Texture* texture, SDL_Texture* tex, std::span<const RenderVertex> v, std::span<const int> indices);
  float TargetHeight() const;
  /// Sets how `tex` is sampled, first drawing what was queued with it when that changes.
  void UseScaleMode(SDL_Texture* tex, SDL_ScaleMode mode);
  /// Shows the window's frame; the first telling one also finds out whether the window keeps its picture.
  void PresentWindow();
  /// The output's middle row as it is now (empty when it cannot be read).
  std::vector<Color32> MiddleRow();
  std::shared_ptr<Texture> Read(int width, int height);

  SDL_Renderer* renderer_;
  SDL_Surface* surface_;
  std::string name_;
  int logicalWidth_ = 0, logicalHeight_ = 0;
  SDL_Texture* target_ = nullptr;
  int targetWidth_ = 0, targetHeight_ = 0;
  bool targetActive_ = false;
  /// A layer: a target texture of the output's size, copied back one-to-one.
  struct Layer {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
  };
  Layer layers_[2];
  int activeLayer_ = -1;
  bool keepsPicture_ = false;
  bool probePending_ = false;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // textures check it before freeing
  std::vector<SDL_Vertex> vertices_;
  std::vector<SDL_Vertex> split_;  // large triangles cut into small ones
  std::vector<Color32> scratch_;
};

}  // namespace engine::sdl
