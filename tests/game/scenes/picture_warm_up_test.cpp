// A screen built behind the loading screen: its picture decodes wait for the first shown frame, and its
// pictures then reach the renderer one a frame while it is hidden, never all in one frame.
#include "game/scenes/picture_warm_up.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/inline_executor.h"
#include "engine/gfx/png_codec.h"
#include "engine/gfx/sprite.h"
#include "engine/ui/canvas.h"
#include "tests/support/shown_null_window.h"
#include "tests/support/temp_folder.h"
#include "tests/support/ui_fixture.h"

namespace {

using engine::PngCodec;

// The deferred executor runs decodes only when a test calls RunPending, so each test can look at
// the state between a decode's hand-over and its end.
class PictureWarmUpTest : public testing_support::UiFixture {
 protected:
  PictureWarmUpTest() : canvas(scene.CreateObject("Canvas")) {
    ui.UseWindow(std::make_unique<testing_support::ShownNullWindow>());
    auto executor = std::make_unique<engine::InlineExecutor>(engine::InlineExecutor::Mode::Deferred);
    // Taken before the move, which leaves `executor` null; the engine's tasks own the executor and
    // `jobs` only points at it.
    jobs = executor.get();
    engine.GetTasks().UseExecutor(std::move(executor));
    canvas.AddComponent<engine::Canvas>();
    ImageBox(canvas, "Shown", {200, 200}, {100, 100}).color = {0.2f, 0.6f, 0.9f, 1};
    hidden = &canvas.CreateChild("Hidden");
    // Kept inactive so that drawing the canvas does not upload the pictures itself; the counts
    // then show the warm-up's work alone.
    hidden->SetActive(false);
    engine::Texture picture(16, 8, engine::Color32{10, 200, 30, 255});
    EXPECT_TRUE(PngCodec::Save(picture, folder.Path() / "p.png"));
    // Must be alive during the LoadAsset calls below, as it sets how they decode.
    PngCodec::DecodeScope held(PngCodec::AssetDecode::OnWorkersWhenReleased);
    for (int i = 0; i < 3; ++i) {
      // Each load of the one file must give its own texture: a shared one would take OnTheRenderer
      // from 0 straight to 3.
      pictures.push_back(PngCodec::LoadAsset(folder.Path() / "p.png"));
      ImageBox(*hidden, "Picture" + std::to_string(i), {400, 400}, {50, 50}).sprite =
          engine::Sprite::FromTexture(pictures.back());
    }
  }

  int OnTheRenderer() const {
    int n = 0;
    // The comparison adds 1 for a picture that has renderer data and 0 for one that has none.
    for (const auto& p : pictures) n += p->rendererData != nullptr;
    return n;
  }

  testing_support::TempFolder folder{"warm-up"};
  engine::SceneObject& canvas;
  engine::SceneObject* hidden = nullptr;
  engine::InlineExecutor* jobs = nullptr;
  std::vector<std::shared_ptr<engine::Texture>> pictures;
};

TEST_F(PictureWarmUpTest, DecodesWaitForTheFirstFrameThenPicturesReachTheRendererOneAFrame) {
  scenes::PictureWarmUp::Start(*hidden);
  EXPECT_EQ(jobs->RunPending(), 0) << "nothing decodes before a frame is on screen";
  Step();  // the first frame is shown; the decodes are handed to the workers
  ASSERT_GE(ui.FramesPresented(), 1);
  EXPECT_EQ(jobs->RunPending(), 3);
  EXPECT_EQ(OnTheRenderer(), 0);
  // With all three decoded, the count goes 0, 1, 2, 3 over these frames.
  for (int frame = 1; frame <= 3; ++frame) {
    Step();
    EXPECT_EQ(OnTheRenderer(), frame) << "one picture a frame, frame " << frame;
  }
  for (const auto& p : pictures) EXPECT_FALSE(p->HasPixels()) << "the renderer's copy is the only one";
  EXPECT_EQ(log.Errors(), 0);
}

TEST_F(PictureWarmUpTest, AScreenOnShowUploadsItsOwnPictures) {
  // Built directly instead of through Start, so the test calls its Step by hand after the engine's
  // frame.
  scenes::PictureWarmUp warmUp(*hidden);
  EXPECT_EQ(warmUp.Waiting(), 3u);
  Step();
  warmUp.Step();  // releases the decodes
  jobs->RunPending();
  Step();
  warmUp.Step();
  EXPECT_EQ(OnTheRenderer(), 1);
  hidden->SetActive(true);
  // No engine frame runs after SetActive, so the count staying at 1 shows that this step drops the
  // remaining pictures without uploading them.
  warmUp.Step();
  EXPECT_EQ(warmUp.Waiting(), 0u) << "the warm-up ends once the screen shows";
  EXPECT_EQ(OnTheRenderer(), 1);
}

}  // namespace
