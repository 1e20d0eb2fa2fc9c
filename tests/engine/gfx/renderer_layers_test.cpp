// On a device that keeps its picture and layers, the still parts under and over what moves are composed
// once into layers and copied from there; what the output shows must stay what drawing every call shows:
// exactly for the bottom layer (an opaque copy), within rounding for the top one (laid over as composed).
// Scenes: a full-screen spinner between a still backdrop and a still opaque board (a celebration), a
// small piece carried over a still board once the spinner is gone (frames redrawn in parts use a layer a
// frame drawn in full made, and make none), and still parts that change while layered.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/gfx/renderer.h"
#include "tests/support/kept_picture_device.h"
#include "tests/support/shown_null_window.h"

namespace {

using engine::Color;
using engine::Rect;
using testing_support::LargestDifference;

constexpr engine::Vec2 kOutput{160, 90};

std::shared_ptr<engine::Texture> Pattern(int w, int h, std::uint8_t alpha, int seed) {
  auto t = std::make_shared<engine::Texture>(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      t->SetPixel(x, y, {std::uint8_t(x * 37 + y * 11 + seed), std::uint8_t(x * 5 + y * 71 + seed * 3),
                         std::uint8_t((x ^ y) * 29), std::uint8_t(alpha == 255 ? 255 : (x + y) % 2 ? alpha : alpha / 3)});
  t->Apply();
  t->filter = engine::FilterMode::Bilinear;
  return t;
}

engine::UiMesh Quad(std::shared_ptr<engine::Texture> texture, Rect local) {
  engine::UiMesh mesh;
  mesh.texture = std::move(texture);
  mesh.AddQuad(local, {0, 0, 1, 1}, Color::White());
  return mesh;
}


class RendererLayersTest : public ::testing::Test {
 protected:
  testing_support::KeptPictureDevice device{kOutput};
  engine::Renderer renderer{device};
  std::shared_ptr<engine::Texture> backdrop = Pattern(160, 90, 255, 1), rays = Pattern(64, 64, 200, 2),
                                   board = Pattern(40, 30, 255, 3), sticker = Pattern(16, 16, 160, 4);

  /// Records and sends one frame drawn by `draw`; the largest difference between what the output shows
  /// and the same frame drawn in full (0 unless `compare`: the full redraw then stands on the output), or
  /// -1 when nothing was sent.
  int Frame(const std::function<void()>& draw, bool compare = true) {
    renderer.BeginRecorded({0.1f, 0.2f, 0.3f, 1});
    draw();
    const bool sent = renderer.SubmitRecorded();
    renderer.End();
    if (!sent) return -1;
    if (!compare) return 0;
    auto shown = device.ReadPixels();
    EXPECT_TRUE(renderer.RedrawSentInFull());
    return LargestDifference(*shown, *device.ReadPixels());
  }
  void Draw(const std::shared_ptr<engine::Texture>& texture, Rect local, const engine::Affine& world = {},
            Color tint = Color::White()) {
    renderer.Draw(Quad(texture, local), world, tint);
  }
  // A celebration: a still backdrop and rays, a turning see-through burst over the whole screen, a still
  // opaque frame with a picture, a veil and a see-through sticker over it.
  void Celebration(int frame, Color boardTint = Color::White()) {
    Draw(backdrop, {0, 0, 160, 90});
    Draw(rays, {48, 13, 64, 64}, {}, {1, 1, 1, 0.85f});
    const engine::Affine turn =
        engine::Affine::Translate({80, 45}) * engine::Affine::Rotate(float(frame) * 3.7f);
    Draw(rays, {-100, -100, 200, 200}, turn, {1, 1, 1, 0.4f});
    Draw(board, {30, 10, 100, 70}, {}, boardTint);  // the frame
    Draw(rays, {40, 17, 80, 56});                   // the picture, see-through in parts
    Draw(nullptr, {40, 17, 80, 56}, {}, {1, 1, 1, 0.6f});
    Draw(sticker, {112, 62, 16, 16});
  }
};

TEST_F(RendererLayersTest, ACelebrationDrawnFromLayersShowsWhatDrawingEveryCallShows) {
  int worst = 0, fromUnder = 0, fromOver = 0;
  for (int frame = 0; frame < 120; ++frame) {
    if (frame == 70) {
      // The window lost its picture (uncovered): the next frame must draw under the opaque top again.
      device.Begin({1, 0, 1, 1});
      renderer.ForgetSentFrame();
    }
    // Halfway the board's tint changes: the top layer no longer holds the frame and is made again.
    // Compared now and then: in between, frames are drawn over what the frames before them left.
    const int difference =
        Frame([&] { Celebration(frame, frame < 90 ? Color::White() : Color{1, 0.8f, 0.8f, 1}); }, frame % 4 == 3);
    ASSERT_GE(difference, 0) << "frame " << frame << " turns the burst: it is sent";
    worst = std::max(worst, difference);
    fromUnder += renderer.CallsFromLayers(0) > 0;
    fromOver += renderer.CallsFromLayers(1) > 0;
  }
  // Only motion across the screen that lasts three quarters of a second makes layers.
  EXPECT_GT(fromUnder, 50) << "the still backdrop and rays are copied from a layer";
  EXPECT_GT(fromOver, 40) << "the still board and what lies over it are laid over from a layer";
  // Composed on transparent and laid over, a see-through pixel rounds once more than drawn directly.
  EXPECT_LE(worst, 2) << "a frame from layers looks like the frame drawn in full";
}

TEST_F(RendererLayersTest, APieceCarriedAfterTheBurstRedrawsItsPlaceFromTheBottomLayerExactly) {
  int layered = 0;
  for (int frame = 0; frame < 60 + 62; ++frame) {
    const int difference = Frame([&] {
      Draw(backdrop, {0, 0, 160, 90});
      Draw(rays, {48, 13, 64, 64}, {}, {1, 1, 1, 0.85f});
      Draw(board, {60, 30, 40, 30});
      // First a burst turning over everything (frames drawn in full make the bottom layer), then only
      // the carried piece, tilted as a finger drags it, moving 1.3 pixels a frame.
      if (frame < 60) Draw(rays, {-100, -100, 200, 200}, engine::Affine::Translate({80, 45}) *
                                                            engine::Affine::Rotate(float(frame) * 3.7f), {1, 1, 1, 0.4f});
      Draw(sticker, {-8, -8, 16, 16},
           engine::Affine::Translate({20 + 1.3f * float(frame), 20 + 0.7f * float(frame)}) * engine::Affine::Rotate(5));
    });
    ASSERT_GE(difference, 0) << "frame " << frame;
    EXPECT_EQ(difference, 0) << "frame " << frame << ": a drag's frame equals a full redraw";
    layered += renderer.CallsFromLayers(0) == 3 && renderer.PixelsSent() < int(kOutput.x * kOutput.y);
  }
  EXPECT_GT(layered, 20) << "the piece's places are redrawn over the layer the burst's frames made";
  std::vector<engine::Color32> row;
  EXPECT_FALSE(device.ReadLayerRows(0, 0, 0, 1, 1, row)) << "after a second redrawn in parts the layer went";
  EXPECT_EQ(renderer.CallsFromLayers(0), 0u);
}

TEST_F(RendererLayersTest, LayersGoWhenThePictureStaysStillAndWhenTheDeviceCanNoLongerKeepThem) {
  std::vector<engine::Color32> row;
  for (int frame = 0; frame < 60; ++frame) ASSERT_LE(Frame([&] { Celebration(frame); }), 2);
  ASSERT_GT(renderer.CallsFromLayers(0), 0u);
  // The burst stops: half a second of the same picture lets the layers' memory go.
  for (int still = 0; still < 30; ++still) ASSERT_EQ(Frame([&] { Celebration(59); }), -1) << "nothing to send";
  EXPECT_FALSE(device.ReadLayerRows(0, 0, 0, 1, 1, row)) << "a still picture keeps no layers";
  for (int frame = 60; frame < 120; ++frame) ASSERT_LE(Frame([&] { Celebration(frame); }), 2);
  ASSERT_GT(renderer.CallsFromLayers(0), 0u) << "moving again, the layers are made again";
  device.layersUsable = false;  // a window resized to a scale where no copy is one-to-one
  for (int frame = 120; frame < 130; ++frame) {
    ASSERT_EQ(Frame([&] { Celebration(frame); }), 0) << "frame " << frame;
    EXPECT_EQ(renderer.CallsFromLayers(0) + renderer.CallsFromLayers(1), 0u);
  }
  EXPECT_FALSE(device.ReadLayerRows(0, 0, 0, 1, 1, row)) << "the layers' pictures were let go";
  EXPECT_FALSE(device.ReadLayerRows(1, 0, 0, 1, 1, row));
}

}  // namespace
