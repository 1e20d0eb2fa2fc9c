/*
 * Turns each row of the games table into an inactive view, lets the row's builder fill its game
 * area, and hands the resulting handler to the games object.
 */
#include "game/scenes/game_views.h"

#include <string>

#include "game/scenes/games_table.h"
#include "game/scenes/layout_blocks.h"
#include "game/ui/back_control.h"

namespace scenes {

void BuildGameViews(engine::SceneObject& parent, ui::WindowManager& windows, flow::GamesHandler& games) {
  for (const GameRow& row : GamesTable()) {
    engine::SceneObject& view = Fill(parent, std::string(row.viewName));
    view.SetActive(false);
    flow::GameHandler* handler = flow::AddGameHandler(view, row.type);
    // The mixup and put-in builders find this child by the name "Background" through the content's
    // parent, so it must exist before buildView runs.
    Backdrop(view, "Background", row.backdrop);
    engine::SceneObject& content = Fill(view, "Game");
    engine::SceneObject& safe = SafePanel(view);
    auto& back = ArtButton(safe, "BackButton", "button_back", {0, 1}, {120, -110}, {160, 160});
    back.Owner().AddComponent<ui::BackControl>();
    engine::Ref<ui::WindowManager> manager = &windows;
    back.onClick.AddListener(back, [manager] {
      if (manager) manager->BackButtonClick();
    });
    if (row.buildView && handler) handler->gameManager = row.buildView({.content = content, .backButton = &back});
    games.SetHandler(row.type, handler);
  }
}

}  // namespace scenes
