#include "game/scenes/startup_scene.h"

#include "engine/core/engine.h"
#include "engine/core/run_state.h"
#include "engine/gfx/png_codec.h"
#include "engine/platform/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/ui_system.h"
#include "game/flow/initial_loading_manager.h"
#include "game/scenes/menu_screen.h"
#include "game/scenes/layout_blocks.h"
#include "game/scenes/picture_warm_up.h"
#include "game/ui/menu_buttons_group.h"
#include "game/ui/metrics/screen_data.h"
#include "game/ui/metrics/screen_metrics.h"
#include "game/ui/screen_manager.h"

namespace scenes {

namespace {

// The menu shows a second after the loading screen at the earliest: its pictures decode once the first
// frame is on screen and reach the renderer while the bar runs.
MenuScreen BuildMenuWarmingUp(engine::SceneObject& root) {
  MenuScreen menu;
  {
    engine::PngCodec::DecodeScope held(engine::PngCodec::AssetDecode::OnWorkersWhenReleased);
    menu = BuildMenuScreen(root);
  }
  PictureWarmUp::Start(*menu.screen);
  return menu;
}

}  // namespace

void BuildStartupScene(engine::Scene& scene, flow::SceneLoadOperation::Builder buildGameScene) {
  // On a display the pictures decode on worker threads: the first frame waits only for the loading
  // screen's own, the menu's arrive while the bar runs. Headless runs keep their inline jobs (repeatable).
  if (engine::UiSystem::Get().GetWindow().HasDisplay()) engine::Engine::Current().GetTasks().Executor();
  engine::PngCodec::DecodeScope onWorkers(engine::PngCodec::AssetDecode::OnWorkers);
  // Kept alive across the game scene's load (as the manager's parent): the manager, its canvas, the menu.
  engine::SceneObject& root = scene.CreateObject("Startup");
  root.SetActive(false);
  root.Rect().Stretch();  // the screen: the loading canvas and the menu fill it

  engine::SceneObject& canvasObject = Fill(root, "InitialLoadingCanvas");  // also under the game's canvas later
  canvasObject.AddComponent<engine::Canvas>().sortingOrder = 10;
  // The meadow and the bar fade out over the menu; the logo stays whole and flies into the menu's logo.
  engine::SceneObject& fading = Fill(canvasObject, "Fading");
  auto& group = fading.AddComponent<engine::CanvasGroup>();
  Backdrop(fading, "Background", "loading_background");
  engine::SceneObject& bar = Fill(fading, "Bar");
  auto& barGroup = bar.AddComponent<engine::CanvasGroup>();
  engine::SceneObject& frame = Place(bar, "BarFrame", {0.5f, 0.5f}, {0, -230}, {900, 90});
  Picture(frame, "loading_bar_frame");
  engine::SceneObject& mask = Place(bar, "ProgressFillMask", {0.5f, 0.5f}, {0, -230}, {880, 70});
  mask.AddComponent<engine::RectMask>();
  engine::SceneObject& fill = Fill(mask, "Fill");
  fill.Rect().anchorMax = {0, 1};  // grows from the left edge with the ratio
  fill.Rect().pivot = {0, 0.5f};
  Picture(fill, "loading_bar_fill").type = engine::Image::Type::Sliced;
  engine::SceneObject& logo = Place(canvasObject, "Logo", {0.5f, 0.5f}, {0, 130}, {700, 350});
  Picture(logo, "loading_logo");
  // The whole screen takes touches, so nothing of the menu below reacts while it loads.
  canvasObject.AddComponent<engine::Image>().color = {1, 1, 1, 0};

  MenuScreen menu = BuildMenuWarmingUp(root);

  engine::SceneObject& managerObject = root.CreateChild("InitialLoadingManager");
  auto& manager = managerObject.AddComponent<flow::InitialLoadingManager>();
  manager.dontDestroyOnLoad = true;
  manager.menuScreen = menu.screen;
  manager.menuButtonGroup = menu.buttonGroup;
  manager.progressFillMask = &mask;
  manager.progressFill = &fill;
  manager.initialLoadingCanvasObject = &canvasObject;
  manager.canvasGroup = &group;
  manager.barGroup = &barGroup;
  manager.loadingLogo = &logo;
  manager.menuLogo = menu.screen->FindChild("Logo");
  manager.gameSceneBuilder = std::move(buildGameScene);
  engine::Ref<ui::MenuAnimation> menuAnimation = menu.menu;
  manager.handOver = {
      .giveMenuScreen =
          [](engine::SceneObject& screenManager, engine::SceneObject& menuScreen) {
            if (auto* sm = screenManager.GetComponent<ui::ScreenManager>()) sm->UpdateMenuScreen(&menuScreen);
          },
      .giveScreenData =
          [](engine::SceneObject& buttonGroup, engine::SceneObject& gameCanvas) {
            if (auto* g = buttonGroup.GetComponent<ui::MenuButtonsGroup>())
              g->updateScrrenData(gameCanvas.GetComponent<ui::ScreenData>());
          },
      .storeMainCanvasScaleFactor = [](float factor) { ui::ScreenManager::MainCanvasScaleFactor = factor; },
      .loadingFinished =
          [menuAnimation] {
            if (menuAnimation) menuAnimation->onInitialLoadingFinished();
          },
      // The meadow alone is a screen's worth of pixels in the renderer; the logo stays, the menu shows it.
      .loadingCanvasGone =
          [] {
            for (const char* art : {"UI/loading_background", "UI/loading_bar_frame", "UI/loading_bar_fill"})
              engine::Resources::Unload(art);
          },
  };
  root.SetActive(true);
}

void PrefetchStartupPictures() {
  engine::Engine::Current().GetTasks().Executor();
  engine::PngCodec::DecodeScope onWorkers(engine::PngCodec::AssetDecode::OnWorkers);
  for (const char* art : {"loading_background", "loading_logo", "loading_bar_frame", "loading_bar_fill"}) UiArt(art);
}

namespace {
// Start-up stores the canvas factor for the whole run; tests put it back between cases.
const engine::RunState::Keep startupSceneRunState{ui::ScreenMetrics::MainCanvasScaleFactor};
}  // namespace

}  // namespace scenes
