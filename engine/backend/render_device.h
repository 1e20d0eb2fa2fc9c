// The renderer contract: draws textured, colour-modulated triangles into an output of some pixel size,
// clips to a rectangle, and reads its pixels back. Positions are pixels, y up, origin at the bottom-left;
// uv is normalised with v up from the texture's bottom row. Alpha is straight (not premultiplied).
// Textures are CPU textures: the device keeps its own copy in Texture::rendererData and uploads the
// area that changed (Texture::TakeUploadRect) before drawing them.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/backend/texture.h"

namespace engine {

struct RenderVertex {
  Vec2 position;  // pixels, y up
  Color32 color;  // multiplies the texture (straight alpha)
  Vec2 uv;        // v up
};

class RenderDevice {
 public:
  virtual ~RenderDevice() = default;
  /// A short name for the log ("null", "SDL software", "SDL opengl").
  virtual std::string Name() const = 0;
  /// The size drawn into, in pixels.
  virtual Vec2 OutputSize() const = 0;
  /// Changes the output size (the headless surface is remade; a window draws at this logical size).
  virtual void SetOutputSize(int width, int height) = 0;
  /// Starts a frame: clears the output (or the render target) to `clear` and removes the clip.
  virtual void Begin(Color clear) = 0;
  /// Clips what follows to `pixels` (y up); null: no clip.
  virtual void SetClip(const Rect* pixels) = 0;
  /// Draws triangles; `texture` null draws solid vertex colours.
  virtual void Draw(Texture* texture, std::span<const RenderVertex> vertices, std::span<const int> indices) = 0;
  /// Waits for the display's refresh when showing a frame (a window; headless ignores it).
  virtual void SetVSync(bool on) = 0;
  /// Shows the frame (a window) or finishes drawing it into the output (headless).
  virtual void Present() = 0;
  /// True when the output still holds the last frame after Present and clips exactly, so the next frame
  /// may redraw only what changed (a window whose driver copies its picture out when showing it).
  virtual bool KeepsPicture() const { return false; }
  /// The pixels of the output as they are now, bottom row first.
  virtual std::shared_ptr<Texture> ReadPixels() = 0;
  /// Redirects drawing into an offscreen target of this size until EndTarget; false if unsupported.
  virtual bool BeginTarget(int width, int height) = 0;
  /// Copies the offscreen target into `into` (resized to match by the caller) and draws to the output again.
  virtual void EndTarget(Texture& into) = 0;
  /// True when the device can keep layers now: pictures of the output's size composed on the device once
  /// (a frame's still parts) and copied back each texel on its pixel.
  virtual bool LayersUsable() const { return false; }
  /// Draws into layer `slot` (0 or 1) instead of the output, until EndLayer; Begin clears it. False when
  /// the device keeps no layers.
  virtual bool BeginLayer(int slot) {
    (void)slot;
    return false;
  }
  /// Draws to the output again.
  virtual void EndLayer() {}
  /// Reads `rows` rows of `width` pixels of layer `slot` from (x, y) up into `out`, bottom row first
  /// (premultiplied as composed); false when it holds none or the rows reach outside it.
  virtual bool ReadLayerRows(int slot, int x, int y, int width, int rows, std::vector<Color32>& out) {
    (void)slot, (void)x, (void)y, (void)width, (void)rows, (void)out;
    return false;
  }
  /// Lets layer `slot`'s picture go.
  virtual void DropLayer(int slot) { (void)slot; }
  /// Copies layer `slot` onto the output within the current clip: in place of what is there (`over` false,
  /// a layer composed on an opaque clear) or over it (`over` true, a layer composed on a transparent one).
  virtual void DrawLayer(int slot, bool over) {
    (void)slot;
    (void)over;
  }
  /// Copies `texture` to the device ahead of its first draw, so that a screen shown soon does not pay for
  /// its uploads in the frame it appears. A large picture read from its file goes up a few bands a call;
  /// true once the device's copy is whole (at once on a device without copies).
  virtual bool Prepare(Texture& texture) {
    (void)texture;
    return true;
  }
};

}  // namespace engine
