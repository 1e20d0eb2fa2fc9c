// Renderer: draws meshes placed by 2D affine transforms onto a RenderDevice — colour modulation,
// nested clip rectangles, and material effects (the effect's output texture is drawn in place of the
// source, grown by its padding). It knows nothing of scene trees; the UI layer walks the tree. A recorded
// frame goes to the device only when it differs from the last one sent, so a still screen costs no drawing,
// and on a device that keeps its picture only the parts that changed are drawn again.
#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/backend/render_device.h"
#include "engine/gfx/effect_cache.h"
#include "engine/gfx/frame_pacer.h"
#include "engine/gfx/frame_record.h"
#include "engine/gfx/material.h"
#include "engine/gfx/ui_mesh.h"

namespace engine {

class Renderer {
 public:
  explicit Renderer(RenderDevice& device) : device_(&device) {}

  RenderDevice& Device() const { return *device_; }
  void SetDevice(RenderDevice& device) {
    device_ = &device;
    under_.Clear();  // the layers were the old device's
    over_.Clear();
    overShown_ = -1;
  }
  Vec2 OutputSize() const { return device_->OutputSize(); }

  /// Starts a frame cleared to `clear`, drawn on the device as it goes.
  void Begin(Color clear);
  /// Starts a frame cleared to `clear` whose calls are kept until SubmitRecorded.
  void BeginRecorded(Color clear);
  /// Sends the recorded frame to the device unless it repeats the last frame sent exactly; true when sent.
  /// The pacer learns how it moved. On a device that keeps its picture, a frame that changed in small
  /// parts redraws only those.
  bool SubmitRecorded();
  /// How often recorded frames are drawn and how long a still picture's loop may wait.
  FramePacer& Pacer() { return pacer_; }
  /// The next recorded frame is sent even if it repeats the last one (the shown picture was lost).
  void ForgetSentFrame() {
    sent_.Clear();
    overShown_ = -1;
    pacer_.PictureLost();
  }
  /// Draws the last frame sent again, in full (to check a frame redrawn in parts against); false when
  /// none was sent.
  bool RedrawSentInFull();
  /// Ends a frame: forgets effect outputs no graphic used.
  void End();

  /// Narrows drawing to `pixels` (y up) within the current clip, until the matching PopClip.
  void PushClip(Rect pixels);
  void PopClip();
  /// The current clip; nothing pushed: the whole output.
  Rect CurrentClip() const;

  /// Draws `mesh` with `world` (local units to pixels), every vertex colour multiplied by `tint`;
  /// a material with an effect draws the effect's output instead of the mesh's texture.
  void Draw(const UiMesh& mesh, const Affine& world, Color tint, const Material* material = nullptr);

  /// Maps world pixels to output pixels for what follows (an offscreen target shows a part of the world).
  void SetView(const Affine& view) { view_ = view; }
  const Affine& View() const { return view_; }

  /// Writes what is on the output now to a PNG file; false (with a log line) on failure.
  bool SaveScreenshot(const std::filesystem::path& file);

  EffectCache& Effects() { return effects_; }
  /// Draw calls since Begin.
  int DrawCalls() const { return drawCalls_; }
  /// Output pixels the last sent frame redrew (all of them, or the changed areas').
  int PixelsSent() const { return pixelsSent_; }
  /// How many calls of the last sent frame came from layer 0 (its still bottom, composed once) and how
  /// many from layer 1 (its still top); 0: none.
  std::size_t CallsFromLayers(int slot) const { return slot == 0 ? underSent_ : overSent_; }

 private:
  void SetDeviceClip(const Rect* pixels);
  /// Composes the still bottom and top of a recorded frame drawn in full into the device's layers when that
  /// saves drawing, and lets go of layers the frame no longer holds.
  void ComposeLayers(bool drawnInFull);
  void DropLayers();

  RenderDevice* device_;
  Affine view_;
  std::vector<Rect> clips_;
  std::vector<RenderVertex> vertices_;
  EffectCache effects_;
  int drawCalls_ = 0;
  bool recording_ = false;
  FrameRecord record_, sent_;
  FrameRecord previous_, truth_;  // the frame recorded before this one, as recorded; a spare for the swap
  FramePacer pacer_;
  ChangedAreas changed_;
  int pixelsSent_ = 0;
  // What the device's layers hold: slices of an earlier frame (empty: nothing).
  FrameRecord under_, over_;
  std::vector<Rect> overRects_;  // where layer 1 is laid over, and where it is opaque
  Rect overHidden_;
  int overComposed_ = 0, overShown_ = -1;  // layer 1's compositions; the one the output shows (-1: none)
  int framesSinceLayers_ = 0, stillFrames_ = 0, partialFrames_ = 0, fullFrames_ = 0;
  std::size_t underSent_ = 0, overSent_ = 0;
};

}  // namespace engine
