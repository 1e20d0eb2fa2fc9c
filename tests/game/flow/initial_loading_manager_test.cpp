// The start-up's loading screen: the bar's steps and timing, the background load held back until the
// bar is full, the hand-over of the menu and the loading canvas to the game scene, and the fade-out.
#include "game/flow/initial_loading_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "tests/support/ui_fixture.h"

namespace {

using engine::SceneObject;

class InitialLoadingManagerTest : public testing_support::UiFixture {
 protected:
  /// A start-up scene like the game's: a kept-alive root with the manager, the loading canvas (a red
  /// full-screen picture with the bar's mask) and the inactive menu screen.
  void BuildStartup() {
    SceneObject& root = scene.CreateObject("Startup");
    // Kept inactive until all the manager's references are set, because activating the root at the
    // end is what lets the manager start with a complete set of fields.
    root.SetActive(false);
    SceneObject& canvasObject = root.CreateChild("InitialLoadingCanvas");
    auto& canvas = canvasObject.AddComponent<engine::Canvas>();
    canvas.sortingOrder = 100;
    auto& group = canvasObject.AddComponent<engine::CanvasGroup>();
    SceneObject& cover = canvasObject.CreateChild("Cover");
    cover.Rect().Stretch();
    cover.AddComponent<engine::Image>().color = {1, 0, 0, 1};
    SceneObject& mask = canvasObject.CreateChild("FillMask");
    // The mask's width is the bar's full length. At ratio 0 the right padding is 880 and hides all
    // of the fill; at ratio 1 it is 0.
    mask.Rect().sizeDelta = {880, 70};
    mask.AddComponent<engine::RectMask>();
    fill = &mask.CreateChild("Fill");
    fill->Rect().anchorMax = {0, 1};
    // With the pivot on the left edge, a growing width extends the fill to the right only.
    fill->Rect().pivot = {0, 0.5f};
    SceneObject& menu = root.CreateChild("MenuScreen");
    menu.SetActive(false);
    SceneObject& managerObject = root.CreateChild("InitialLoadingManager");
    manager = &managerObject.AddComponent<flow::InitialLoadingManager>();
    manager->dontDestroyOnLoad = true;
    manager->menuScreen = &menu;
    manager->menuButtonGroup = &menu;
    manager->progressFillMask = &mask;
    manager->progressFill = fill;
    manager->initialLoadingCanvasObject = &canvasObject;
    manager->canvasGroup = &group;
    // Stands in for the real game scene with just the objects the hand-over looks up by name. The
    // time is noted because the scene must be built early, long before it is activated.
    manager->gameSceneBuilder = [this](engine::Scene& game) {
      builtAt = engine::Time::GameTime();
      SceneObject& gameCanvas = game.CreateObject("GameCanvas");
      // The canvas starts inactive. The later check that the menu screen is active in the
      // hierarchy therefore also shows that the hand-over switched this canvas on.
      gameCanvas.SetActive(false);
      gameCanvas.AddComponent<engine::Canvas>();
      SceneObject& holder = gameCanvas.CreateChild("GameBaseHolder");
      holder.Rect().Stretch();
      SceneObject& blue = holder.CreateChild("Blue");
      blue.Rect().Stretch();
      blue.AddComponent<engine::Image>().color = {0, 0, 1, 1};
      game.CreateObject("ScreenManager").SetActive(false);
    };
    // Each callback adds one text in the form receiver<-given, so the tests can check the order of
    // the hand-over as well as its content. The last callback is left empty, which the manager has
    // to accept.
    manager->handOver = {
        .giveMenuScreen = [this](SceneObject& sm, SceneObject& m) { calls.push_back(sm.Name() + "<-" + m.Name()); },
        .giveScreenData = [this](SceneObject& g, SceneObject& c) { calls.push_back(g.Name() + "<-" + c.Name()); },
        .storeMainCanvasScaleFactor = [this](float f) { calls.push_back("scale " + std::to_string(f)); },
        .loadingFinished = [this] { calls.push_back("finished"); },
        .loadingCanvasGone = {},
    };
    // Takes the time and the shown ratio at the very moment of activation, since one frame later
    // the hand-over has already begun. Setting gameScene also ends the loop in RunUntilActivated.
    engine.sceneLoaded.AddListener([this](engine::Scene& s) {
      activatedAt = engine::Time::GameTime();
      ratioAtActivation = manager->DisplayedRatio();
      gameScene = &s;
    });
    root.SetActive(true);
  }

  /// Steps until the game scene is active, recording the highest ratio shown before.
  void RunUntilActivated(int maxFrames = 600) {
    // The frame limit turns a load that never finishes into a null gameScene, which the tests
    // assert on, rather than an endless loop.
    for (int i = 0; i < maxFrames && !gameScene; ++i) {
      Step();
      // The scene can become active inside Step, and by then the bar is full. Checking again keeps
      // that final 1 out of the highest ratio seen before activation.
      if (!gameScene) highestBefore = std::max(highestBefore, manager->DisplayedRatio());
    }
  }

  flow::InitialLoadingManager* manager = nullptr;
  SceneObject* fill = nullptr;
  engine::Scene* gameScene = nullptr;
  std::vector<std::string> calls;
  // Minus one means that the moment has not come yet, as game time and ratios are not negative.
  double builtAt = -1, activatedAt = -1;
  float ratioAtActivation = -1, highestBefore = 0;
};

// The bar's waits are random, so the same checks run with several seeds, each giving a repeatable
// run.
class InitialLoadingSeeds : public InitialLoadingManagerTest, public ::testing::WithParamInterface<std::uint32_t> {};

TEST_P(InitialLoadingSeeds, BarStaysBelowReadyThenFullJustBeforeActivationWithinTheStepTiming) {
  // Seeded before the scene is built, so that no random number the manager draws comes from an
  // earlier state.
  engine::Random::InitState(GetParam());
  BuildStartup();
  EXPECT_FLOAT_EQ(manager->DisplayedRatio(), 0);
  EXPECT_FLOAT_EQ(manager->rectMask->padding.right, 880);
  const double start = engine::Time::GameTime();
  RunUntilActivated();
  ASSERT_NE(gameScene, nullptr);
  EXPECT_LE(highestBefore, 0.95625f);
  // The lower bound shows that the bar really climbed most of the way by itself and did not jump
  // from a low value to full.
  EXPECT_GT(highestBefore, 0.9f);
  EXPECT_FLOAT_EQ(ratioAtActivation, 1);
  EXPECT_FLOAT_EQ(manager->rectMask->padding.right, 0);
  EXPECT_FLOAT_EQ(fill->Rect().sizeDelta.x, 880) << "the fill grew with the bar to its full width";
  // Nine random waits of 0.1-0.2 s plus a frame or two at each end.
  const double elapsed = activatedAt - start;
  EXPECT_GE(elapsed, 0.9);
  // Nine waits of 0.1 s make 0.9 s and nine of 0.2 s make 1.8 s; the four extra frames allow for
  // waits that end only on a frame boundary.
  EXPECT_LE(elapsed, 1.8 + 4 * kDt);
  EXPECT_GE(builtAt - start, 0);
  EXPECT_LE(builtAt - start, 4 * kDt);  // built within the first frames, behind the bar
}

INSTANTIATE_TEST_SUITE_P(Seeds, InitialLoadingSeeds, ::testing::Values(1u, 7u, 42u, 999u, 31337u));

TEST_F(InitialLoadingManagerTest, HandsTheMenuAndCanvasToTheGameSceneAFrameAfterActivation) {
  BuildStartup();
  RunUntilActivated();
  ASSERT_NE(gameScene, nullptr);
  // The manager lives under a root of the replaced scene, yet it is still used below:
  // dontDestroyOnLoad is what carries it across.
  EXPECT_EQ(engine.FindScene("Test"), nullptr) << "the start-up scene is replaced";
  // Nothing is handed over during activation itself; the single Step that follows does all four
  // calls.
  EXPECT_TRUE(calls.empty());
  Step();
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[0], "ScreenManager<-MenuScreen");
  EXPECT_EQ(calls[1], "MenuScreen<-GameCanvas");
  // Only the prefix is compared, because the number depends on the canvas and screen size.
  EXPECT_EQ(calls[2].rfind("scale ", 0), 0u);
  EXPECT_EQ(calls[3], "finished");
  SceneObject* holder = gameScene->Find("GameCanvas/GameBaseHolder");
  ASSERT_NE(holder, nullptr);
  ASSERT_NE(manager->menuScreen.Get(), nullptr);
  EXPECT_EQ(manager->menuScreen->Parent(), holder);
  EXPECT_EQ(manager->menuScreen->SiblingIndex(), 0) << "drawn behind the game scene's screens";
  EXPECT_TRUE(manager->menuScreen->ActiveInHierarchy());
  SceneObject* canvas = manager->initialLoadingCanvasObject.Get();
  ASSERT_NE(canvas, nullptr);
  // The loading canvas moves into the game's canvas, and the fade test later finds it there by
  // path.
  EXPECT_EQ(canvas->Parent()->Name(), "GameCanvas");
}

TEST_F(InitialLoadingManagerTest, LoadingCanvasCoversTheGameUntilTheFadeEndsThenGoesWithTheManager) {
  BuildStartup();
  RunUntilActivated();
  ASSERT_NE(gameScene, nullptr);
  Step();  // the hand-over; the 1.2 s fade starts
  Capture();
  // The centre pixel tells who is on top: the red cover while loading, the blue picture of the
  // game scene afterwards.
  EXPECT_TRUE(testing_support::Near(Pixel(960, 540), {255, 0, 0, 255}, 8));
  RunFor(1.0);
  Capture();
  EXPECT_GT(Pixel(960, 540).r, 0) << "still fading at 1 s";
  EXPECT_FALSE(log.Contains("--- loadingFadeOutTween.onComplete"));
  EXPECT_NE(gameScene->Find("GameCanvas/InitialLoadingCanvas"), nullptr);
  // One second plus 0.25 s makes 1.25 s, just past the 1.2 s fade, so the end must fall between
  // the two sets of checks.
  RunFor(0.25);
  EXPECT_EQ(log.Count("--- loadingFadeOutTween.onComplete"), 1);
  EXPECT_EQ(gameScene->Find("GameCanvas/InitialLoadingCanvas"), nullptr);
  // The manager has no work after the fade and must be gone too, not only its canvas.
  EXPECT_EQ(engine.FindObjectOfType<flow::InitialLoadingManager>(), nullptr);
  Capture();
  EXPECT_TRUE(testing_support::Near(Pixel(960, 540), {0, 0, 255, 255}, 8));
}

}  // namespace
