#include "game/scenes/startup_scene.h"

#include "engine/core/run_state.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_mask.h"
#include "game/flow/initial_loading_manager.h"
#include "game/scenes/menu_screen.h"
#include "game/scenes/layout_blocks.h"
#include "game/ui/menu_buttons_group.h"
#include "game/ui/metrics/screen_data.h"
#include "game/ui/metrics/screen_metrics.h"
#include "game/ui/screen_manager.h"

namespace scenes {

void BuildStartupScene(engine::Scene& scene, flow::SceneLoadOperation::Builder buildGameScene) {
  // Kept alive across the game scene's load (as the manager's parent): the manager, its canvas, the menu.
  engine::SceneObject& root = scene.CreateObject("Startup");
  root.SetActive(false);

  engine::SceneObject& canvasObject = root.CreateChild("InitialLoadingCanvas");
  canvasObject.AddComponent<engine::Canvas>().sortingOrder = 10;
  auto& group = canvasObject.AddComponent<engine::CanvasGroup>();
  Backdrop(canvasObject, "Background", "loading_background");
  engine::SceneObject& logo = Place(canvasObject, "Logo", {0.5f, 0.5f}, {0, 130}, {700, 350});
  Picture(logo, "loading_logo");
  engine::SceneObject& frame = Place(canvasObject, "BarFrame", {0.5f, 0.5f}, {0, -230}, {900, 90});
  Picture(frame, "loading_bar_frame");
  engine::SceneObject& mask = Place(canvasObject, "ProgressFillMask", {0.5f, 0.5f}, {0, -230}, {880, 70});
  mask.AddComponent<engine::RectMask>();
  engine::SceneObject& fill = Fill(mask, "Fill");
  fill.Rect().anchorMax = {0, 1};  // grows from the left edge with the ratio
  fill.Rect().pivot = {0, 0.5f};
  Picture(fill, "loading_bar_fill").type = engine::Image::Type::Sliced;
  // The whole screen takes touches, so nothing of the menu below reacts while it loads.
  canvasObject.AddComponent<engine::Image>().color = {1, 1, 1, 0};

  MenuScreen menu = BuildMenuScreen(root);

  engine::SceneObject& managerObject = root.CreateChild("InitialLoadingManager");
  auto& manager = managerObject.AddComponent<flow::InitialLoadingManager>();
  manager.dontDestroyOnLoad = true;
  manager.menuScreen = menu.screen;
  manager.menuButtonGroup = menu.buttonGroup;
  manager.progressFillMask = &mask;
  manager.progressFill = &fill;
  manager.initialLoadingCanvasObject = &canvasObject;
  manager.canvasGroup = &group;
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
  };
  root.SetActive(true);
}

namespace {
// Start-up stores the canvas factor for the whole run; tests put it back between cases.
const engine::RunState::Keep startupSceneRunState{ui::ScreenMetrics::MainCanvasScaleFactor};
}  // namespace

}  // namespace scenes
