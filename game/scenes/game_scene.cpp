#include "game/scenes/game_scene.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/ui/canvas.h"
#include "game/audio/sounds_manager.h"
#include "game/content/so_levels_container.h"
#include "game/flow/games_handler.h"
#include "game/flow/scene_controller.h"
#include "game/flow/screen_pictures.h"
#include "game/localization/localization_manager.h"
#include "game/scenes/complete_level_window_template.h"
#include "game/scenes/game_views.h"
#include "game/scenes/level_screen_layout.h"
#include "game/scenes/parents_windows_template.h"
#include "game/scenes/scene_installer.h"
#include "game/scenes/layout_blocks.h"
#include "game/shell/device_controller.h"
#include "game/shell/base/game_type.h"
#include "game/shell/local_di_handler.h"
#include "game/shell/platform_controller.h"
#include "game/shell/screen_checker.h"
#include "game/ui/anim_panel_listener.h"
#include "game/ui/back_key.h"
#include "game/ui/block_panel.h"
#include "game/ui/metrics/screen_data.h"
#include "game/ui/rate_controller.h"
#include "game/ui/screen_manager.h"

namespace scenes {
namespace {

/// Pages of 12 tiles the level screen needs for the game with the most levels.
int PagesNeeded() {
  auto catalogue = content::SOLevelsContainer::Instance();
  int pages = 1;
  for (int game = shell::Merge; game <= shell::Painting; ++game)
    if (catalogue) pages = std::max(pages, (catalogue->GetLevelCount(game) + 11) / 12);
  return pages;
}

/// The loading overlay (a soft veil that fades in while a level loads) and the touch blocker, over everything.
void BuildOverlays(engine::SceneObject& canvas) {
  engine::SceneObject& loading = Fill(canvas, "LoadingPanel");
  auto& veil = loading.AddComponent<engine::Image>();
  veil.color = {0.93f, 0.97f, 1, 0};
  loading.AddComponent<ui::AnimPanelListener>().image = &veil;

  engine::SceneObject& block = Fill(canvas, "BlockPanel");
  block.AddComponent<engine::Image>().color = {1, 1, 1, 0};
  block.AddComponent<ui::BlockPanel>();
}

}  // namespace

void BuildGameScene(engine::Scene& scene) {
  // --- the managers, first so that everything after them finds them ---
  engine::SceneObject& managers = scene.CreateObject("Managers");
  managers.SetActive(false);
  auto& sounds = managers.CreateChild("SoundsManager").AddComponent<audio::SoundsManager>();
  sounds.background = &sounds.Owner().CreateChild("Music").AddComponent<engine::AudioSource>();
  auto& device = managers.CreateChild("DeviceController").AddComponent<shell::DeviceController>();
  auto& platform = managers.CreateChild("PlatformController").AddComponent<shell::PlatformController>();
  // Re-lays the level screen out whenever the window is resized, made fullscreen or turned.
  managers.CreateChild("ScreenChecker").AddComponent<shell::ScreenChecker>();
  auto& languages = managers.CreateChild("LocalizationManager").AddComponent<localization::LocalizationManager>();
  languages.m_LanguagesContainer = localization::SOLanguageContainer::InstanceOrEmpty();
  engine::SceneObject& flowObject = managers.CreateChild("SceneController");
  auto& games = flowObject.AddComponent<flow::GamesHandler>();
  auto& controller = flowObject.AddComponent<flow::SceneController>();
  controller.levelsContainer = content::SOLevelsContainer::Instance();
  controller.gamesHandler = &games;
  (void)device;
  (void)platform;

  // --- the main canvas: the screens, drawn in this order, then the windows and the overlays ---
  engine::SceneObject& canvas = scene.CreateObject("GameCanvas");
  canvas.SetActive(false);
  canvas.AddComponent<engine::Canvas>();
  canvas.AddComponent<ui::ScreenData>().canvasRect = &canvas;
  engine::SceneObject& holder = Fill(canvas, "GameBaseHolder");  // the menu screen joins it as its first child
  LevelScreenLayout levels = BuildLevelScreen(holder, PagesNeeded());
  auto& screenPictures = holder.AddComponent<flow::ScreenPictures>();
  screenPictures.levelScreen = &levels.screen->Owner();
  screenPictures.sceneController = &controller;

  engine::SceneObject& windowsObject = Fill(canvas, "MenuWindowManager");
  auto& windows = windowsObject.AddComponent<ui::WindowManager>();
  windowsObject.AddComponent<ui::BackKey>();  // the device's back key presses the front screen's back control
  windows.soundsManager = &sounds;
  windows.sceneController = &controller;
  windows.windows.push_back({typeid(ui::CompleteLevelWindow), [](engine::SceneObject& parent) -> ui::Window& {
                               return BuildCompleteLevelWindow(parent);
                             }});
  RegisterParentsWindows(windows);
  // The rate prompt counts the levels completed; it shows only in the parents' window.
  auto& rate = managers.CreateChild("RateController").AddComponent<ui::RateController>();
  rate.sceneController = &controller;
  rate.windowManagers = {&windows};

  BuildGameViews(holder, windows, games);

  engine::SceneObject& screenManagerObject = canvas.CreateChild("ScreenManager");
  auto& screenManager = screenManagerObject.AddComponent<ui::ScreenManager>();
  screenManager.levelScreen = levels.screen;
  screenManager.backButton = levels.backButton;
  screenManager.Injection(&sounds, &controller);
  levels.screen->screenManager = &screenManager;
  levels.screen->sceneController = &controller;

  BuildOverlays(canvas);

  // --- the service registrations, once everything above is active ---
  engine::SceneObject& installers = scene.CreateObject("Installers");
  installers.SetActive(false);
  auto& local = installers.AddComponent<shell::LocalDIHandler>();
  local.BindFound<audio::SoundsManager>();
  local.BindFound<shell::DeviceController>();
  local.BindFound<localization::LocalizationManager>();
  local.BindFound<ui::WindowManager>();
  local.BindFound<ui::RateController>();
  local.BindFound<flow::SceneController>();
  local.BindFound<shell::PlatformController>();
  local.BindField<flow::GamesHandler>(&games);
  local.BindField<flow::PutInGameHandler>(games.putInGameHandler.Get());
  local.BindField<flow::MixupGameHandler>(games.mixupGameHandler.Get());
  local.BindField<flow::JigsawGameHandler>(games.jigsawGameHandler.Get());
  local.BindField<flow::PaintingGameHandler>(games.paintingGameHandler.Get());
  installers.AddComponent<SceneInstaller>();
}

}  // namespace scenes
