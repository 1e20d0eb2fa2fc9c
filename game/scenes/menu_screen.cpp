#include "game/scenes/menu_screen.h"

#include <array>
#include <string>

#include "engine/motion/clip_player.h"
#include "game/localization/right_to_left_row.h"
#include "game/scenes/games_table.h"
#include "game/audio/mute_handlers.h"
#include "game/audio/sounds_manager.h"
#include "game/audio/sounds_titles.h"
#include "game/scenes/layout_blocks.h"
#include "game/shell/global_di_handler.h"
#include "game/ui/parents_info_window.h"
#include "game/ui/window_manager.h"
#include "game/ui/button_anim.h"
#include "game/ui/menu_buttons_group.h"

namespace scenes {

namespace {

void MenuCornerClick() {
  if (auto* sounds = shell::GlobalDIHandler::GetItem<audio::SoundsManager>()) sounds->PlaySound(audio::SoundsTitles::MenuBtnClick);
}

/// A mute toggle: the picture of its state, a press answer and a click.
template <class Toggle>
void MenuMuteToggle(engine::SceneObject& parent, std::string name, std::string_view art, engine::Vec2 position) {
  engine::SceneObject& o = Place(parent, std::move(name), {0, 1}, position, {140, 140});
  engine::Image& image = Picture(o, std::string(art) + "_on", true);
  auto& toggle = o.AddComponent<Toggle>();
  toggle.image = &image;
  toggle.enable = UiArt(std::string(art) + "_on");
  toggle.disable = UiArt(std::string(art) + "_off");
  o.AddComponent<engine::Button>().onClick.AddListener(o, [] { MenuCornerClick(); });
}

// The grown-ups' corners, inside the safe area and clear of the logo and the game buttons: the sound
// and music toggles at the top left, the parents' button (behind the gate) at the top right.
void BuildMenuCorners(engine::SceneObject& screen, ui::MenuAnimation& menu) {
  engine::SceneObject& safe = SafePanel(screen);
  MenuMuteToggle<audio::SoundsMuteHandler>(safe, "SoundToggle", "button_sound", {110, -110});
  MenuMuteToggle<audio::MusicMuteHandler>(safe, "MusicToggle", "button_music", {274, -110});
  engine::Button& parents = ArtButton(safe, "ParentsButton", "button_parents", {1, 1}, {-110, -110}, {140, 140});
  parents.onClick.AddListener(parents.Owner(), [] {
    MenuCornerClick();
    ui::ParentsInfoWindow::OpenThroughGate(shell::GlobalDIHandler::GetItem<ui::WindowManager>());
  });
  menu.parentalZoneButton = &parents;
}

}  // namespace

MenuScreen BuildMenuScreen(engine::SceneObject& parent) {
  MenuScreen parts;
  engine::SceneObject& screen = Fill(parent, "MenuScreen");
  screen.SetActive(false);
  parts.screen = &screen;

  Backdrop(screen, "Background", "menu_background");

  // Three clouds drifting slowly across the sky, behind everything else.
  engine::SceneObject& clouds = Fill(screen, "Clouds");
  const std::array<engine::Vec2, 3> cloudAt{{{-700, -150}, {350, -90}, {1000, -250}}};
  for (int i = 0; i < 3; ++i) {
    engine::SceneObject& cloud = Place(clouds, "Cloud" + std::to_string(i + 1), {0.5f, 1}, cloudAt[std::size_t(i)],
                                       {400, 220});
    Picture(cloud, "cloud_" + std::to_string(i + 1));
  }
  auto& cloudsClip = clouds.AddComponent<engine::ClipPlayer>();
  cloudsClip.clipPath = "Animations/Menu/Clouds";
  cloudsClip.loop = true;

  engine::SceneObject& logo = Place(screen, "Logo", {0.5f, 1}, {0, -190}, {560, 280});
  Picture(logo, "loading_logo");

  // Four game buttons, 380 units square with 60 between them, in the menu's button order; the row
  // shrinks on screens too narrow for its 1700 units.
  engine::SceneObject& row = Place(screen, "GameButtons", {0.5f, 0.5f}, {0, -110}, {1700, 380});
  auto& group = row.AddComponent<ui::MenuButtonsGroup>();
  auto& readingOrder = row.AddComponent<localization::RightToLeftRow>();  // right to left the first game is on the right
  parts.buttonGroup = &row;
  auto& menu = screen.AddComponent<ui::MenuAnimation>();
  menu.menuScreen = &screen;
  menu._cloudsAnimation = &cloudsClip;
  menu._uiElementList = {&logo};
  const auto games = GamesTable();
  for (std::size_t i = 0; i < games.size(); ++i) {
    const GameRow& game = games[i];
    auto& button = ArtButton(row, std::string(game.buttonName), game.buttonArt, {0.5f, 0.5f},
                             {-660 + 440 * float(i), 0}, {380, 380});
    engine::SceneObject& object = button.Owner();
    // A white copy of the button over it, invisible until a tap makes it flash.
    engine::SceneObject& flash = Fill(object, "Flash");
    auto& white = Picture(flash, game.buttonArt);
    white.color = {1, 1, 1, 0};
    auto& feedback = object.AddComponent<ui::ButtonAnim>();
    feedback.btn = &button;
    feedback.whiteImg = &white;
    feedback.startColor = {1, 1, 1, 0};
    feedback.endColor = {1, 1, 1, 0.45f};
    menu._gameButtonList.emplace_back(&object);
    readingOrder.items.emplace_back(&object);
  }
  // The row shrinks until this edge is on screen: 60 units left of the first button, so that the
  // wobbling buttons keep clear of the screen's edges on 4:3 tablets too.
  group.leftButton = &Place(row, "LeftEdge", {0.5f, 0.5f}, {-720, 0}, {380, 380});
  parts.menu = &menu;
  BuildMenuCorners(screen, menu);
  return parts;
}

}  // namespace scenes
