// The level screen's test scene, built as the game scene builds it: a full-screen paged view of four
// pages of 12 tiles (200 x 200, six to a row), five page dots, two pairs of arrows, the two panels, a back
// button, the menu screen and the screen manager, with the baked level catalogue, a SceneController
// and a GamesHandler. Bus events are recorded with the game time they were raised at.
#pragma once

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/paged_scroll_view.h"
#include "engine/ui/raw_image.h"
#include "game/content/so_levels_container.h"
#include "game/flow/games_handler.h"
#include "game/flow/scene_controller.h"
#include "game/shell/game_bus.h"
#include "game/ui/level_screen.h"
#include "game/ui/screen_manager.h"
#include "tests/game/ui/screens_test.h"

namespace ui_tests {

using engine::SceneObject;
using engine::Vec2;
using shell::GameBus;

// The constructor builds and wires the whole scene and runs one frame, so a test body begins with
// everything in place. The pointers below refer to objects that belong to the scene.
class LevelScreenTest : public ScreensTest {
 protected:
  static constexpr int kPages = 4;
  static constexpr int kTilesPerPage = 12;

  LevelScreenTest() : canvas(scene.CreateObject("Canvas")) {
    canvas.AddComponent<engine::Canvas>();
    SceneObject& flowObject = scene.CreateObject("SceneController");
    games = &flowObject.AddComponent<flow::GamesHandler>();
    controller = &flowObject.AddComponent<flow::SceneController>();
    controller->levelsContainer = content::SOLevelsContainer::Instance();
    controller->gamesHandler = games;
    // Keeps the game and level of each requested start and drops the third argument.
    controller->onGameSceneLoad.AddListener([this](int game, int level, bool) { started.emplace_back(game, level); });

    menu = &canvas.CreateChild("Menu");
    // Has to come before the manager is filled in, because it creates the screen and the back
    // button that the manager refers to.
    BuildLevelScreen();
    SceneObject& managerObject = scene.CreateObject("ScreenManager");
    // Inactive while its fields are set, so that the manager wakes with all its references. The
    // screen needs a pointer back to it, which is also set before it wakes.
    managerObject.SetActive(false);
    manager = &managerObject.AddComponent<ui::ScreenManager>();
    manager->levelScreen = screen;
    manager->menuScreen = menu;
    manager->backButton = back;
    screen->screenManager = manager;
    managerObject.SetActive(true);

    // Recording needs the controller as listener owner, so it follows the controller's creation,
    // and it precedes the first Step so that events raised in that frame are caught too.
    Record(GameBus::AsyncLoadEvent, "AsyncLoad");
    Record(GameBus::BlockEvent, "Block");
    Record(GameBus::HideMenu, "HideMenu");
    Record(GameBus::MenuLoaded, "MenuLoaded");
    Record(GameBus::StartGameEvent, "StartGame");
    Record(GameBus::AnimateBtns, "AnimateBtns");
    Record(GameBus::LevelItemClickAnimFinishedEvent, "ClickAnimFinished");
    Step();
  }
  void BuildLevelScreen() {
    SceneObject& root = canvas.CreateChild("LevelScreen");
    root.Rect().Stretch();
    // Switched off before its components are added, so that none of them wakes half wired. The
    // fixture itself does not switch it on again.
    root.SetActive(false);
    screen = &root.AddComponent<ui::LevelScreen>();
    phone = &root.CreateChild("PhonePanel");
    tablet = &root.CreateChild("TabletPanel");
    screen->phonePanel = phone;
    screen->tabletPanel = tablet;

    SceneObject& view = root.CreateChild("Scroll");
    view.Rect().Stretch();
    auto& paged = view.AddComponent<engine::PagedScrollView>();
    SceneObject& content = view.CreateChild("Pages");
    paged.content = content;
    SceneObject& points = root.CreateChild("Points");
    dots = &points;
    auto& pointsManager = points.AddComponent<ui::PointsManager>();
    // One dot more than there are pages, so dots and pages do not pair up one to one.
    for (int i = 0; i < 5; ++i) {
      SceneObject& dot = points.CreateChild("Dot" + std::to_string(i));
      auto& point = dot.AddComponent<ui::SelectedPoint>();
      point.MyImage = &dot.AddComponent<engine::Image>();
      point.selected = selected;
      point.deselected = deselected;
      pointsManager.selectedPoints.push_back(point);
    }
    pointsManager.buttonRight = &Arrow(root, "Right", {1850, 540});
    pointsManager.buttonRight2 = &Arrow(root, "Right2", {1850, 100});
    pointsManager.buttonLeft = &Arrow(root, "Left", {70, 540});
    pointsManager.buttonLeft2 = &Arrow(root, "Left2", {70, 100});
    scroller = &view.AddComponent<ui::LevelPageScroller>();
    // Scroller and points manager refer to each other, so the links can be set only once both
    // exist.
    scroller->pointsManager = pointsManager;
    pointsManager.pageScroller = scroller;
    screen->pageScroller = scroller;
    screen->PointsManager = pointsManager;

    for (int p = 0; p < kPages; ++p) {
      SceneObject& page = content.CreateChild("Page" + std::to_string(p));
      screen->snapChildObj.push_back(page);
      for (int j = 0; j < kTilesPerPage; ++j) {
        // Numbers run on across the pages: page 2, tile 5 is Tile29. The tiles are added to
        // levelItems in the same order, so that number is also the index Tile() takes.
        SceneObject& tile = page.CreateChild("Tile" + std::to_string(p * kTilesPerPage + j));
        tile.Rect().anchorMin = tile.Rect().anchorMax = {0, 0};
        // Anchored at the page's lower-left corner, so the centre is a plain pixel position. Tile
        // 7 is in column 1 of row 1: x = 250 + 280 = 530 and y = 750 - 300 = 450.
        tile.Rect().anchoredPosition = TileCenter(j);
        tile.Rect().sizeDelta = {200, 200};
        auto& item = tile.AddComponent<ui::LevelItem>();
        item.image = &tile.AddComponent<engine::Image>();
        tile.AddComponent<engine::Button>();
        item.levelText = &tile.CreateChild("Number").AddComponent<engine::Label>();
        item.levelIcon = &tile.CreateChild("Icon").AddComponent<engine::Image>();
        // The icon, outline and border lie over the tile; with raycasts off they do not take the
        // taps meant for the tile's own button.
        item.levelIcon->raycastTarget = false;
        item.paintingOutline = &tile.CreateChild("Outline").AddComponent<engine::Image>();
        item.paintingOutline->raycastTarget = false;
        item.border = &tile.CreateChild("Border").AddComponent<engine::RawImage>();
        item.border->raycastTarget = false;
        screen->levelItems.push_back(item);
      }
    }
    back = &Arrow(root, "Back", {100, 980});
  }

  // Used for the back button as well as the arrows. The centre is in pixels from the parent's
  // lower-left corner, and the button object is returned, not its Button component.
  SceneObject& Arrow(SceneObject& parent, const char* name, Vec2 center) {
    SceneObject& o = parent.CreateChild(name);
    o.Rect().anchorMin = o.Rect().anchorMax = {0, 0};
    o.Rect().anchoredPosition = center;
    o.Rect().sizeDelta = {120, 120};
    o.AddComponent<engine::Image>();
    o.AddComponent<engine::Button>();
    return o;
  }

  /// Centre of tile j of a page, pixels from the page's lower-left corner.
  static Vec2 TileCenter(int j) { return {250 + float(j % 6) * 280, 750 - float(j / 6) * 300}; }

  // Stores an event under its name with each argument added as true or false: no argument gives
  // the bare name, one true argument gives name(true). Arguments are only tested for truth, so a
  // number would lose its value here.
  template <class... Args>
  void Record(engine::Event<Args...>& event, std::string name) {
    // The controller owns the listener, and the name is copied because the lambda outlives this
    // call.
    event.AddListener(*controller, [this, name](Args... args) {
      std::string entry = name;
      ((entry += std::string("(") + (args ? "true" : "false") + ")"), ...);
      events.emplace_back(engine::Time::GameTime(), entry);
    });
  }

  // Valid for 0 to 47, the four pages of twelve; the index is not checked.
  ui::LevelItem& Tile(int i) { return *screen->levelItems[std::size_t(i)]; }
  // Reads the tile's own active flag, so a tile can count as shown while the screen around it is
  // hidden.
  bool Shown(int i) { return Tile(i).Owner().ActiveSelf(); }
  /// Tiles shown on page p.
  int ShownOn(int p) {
    int n = 0;
    // Page p covers tiles p * 12 to p * 12 + 11, so page 3 is 36 to 47.
    for (int j = 0; j < kTilesPerPage; ++j) n += Shown(p * kTilesPerPage + j) ? 1 : 0;
    return n;
  }
  /// Names of the recorded events raised at or after `from` seconds.
  std::vector<std::string> EventsSince(double from) const {
    // The small tolerance in the comparison keeps an event raised exactly at the given time from
    // being lost to rounding. Names come out in the order they were raised.
    std::vector<std::string> out;
    for (auto& [t, name] : events)
      if (t >= from - 1e-9) out.push_back(name);
    return out;
  }

  SceneObject& canvas;
  SceneObject* menu = nullptr;
  SceneObject* back = nullptr;
  SceneObject* phone = nullptr;
  SceneObject* tablet = nullptr;
  SceneObject* dots = nullptr;
  flow::GamesHandler* games = nullptr;
  flow::SceneController* controller = nullptr;
  ui::ScreenManager* manager = nullptr;
  ui::LevelScreen* screen = nullptr;
  ui::LevelPageScroller* scroller = nullptr;
  // Two separate sprites, so a test can tell a dot's state by which pointer its image holds. They
  // are created before the constructor body runs, which hands them to the dots.
  std::shared_ptr<engine::Sprite> selected = std::make_shared<engine::Sprite>();
  std::shared_ptr<engine::Sprite> deselected = std::make_shared<engine::Sprite>();
  std::vector<std::pair<int, int>> started;
  std::vector<std::pair<double, std::string>> events;
};

}  // namespace ui_tests
