#include "game/scenes/game_views.h"

#include <string>

#include "game/scenes/scene_parts.h"

namespace scenes {
namespace {

template <class Handler>
Handler& BuildView(engine::SceneObject& parent, std::string name, const char* backdrop, ui::WindowManager& windows,
                   engine::SceneObject*& content) {
  engine::SceneObject& view = Fill(parent, std::move(name));
  view.SetActive(false);
  auto& handler = view.AddComponent<Handler>();
  Backdrop(view, "Background", backdrop);
  content = &Fill(view, "Game");
  engine::SceneObject& safe = SafePanel(view);
  auto& back = ArtButton(safe, "BackButton", "button_back", {0, 1}, {120, -110}, {160, 160});
  engine::Ref<ui::WindowManager> manager = &windows;
  back.onClick.AddListener(back, [manager] {
    if (manager) manager->BackButtonClick();
  });
  return handler;
}

}  // namespace

GameViews BuildGameViews(engine::SceneObject& parent, ui::WindowManager& windows) {
  GameViews views;
  views.mixup = &BuildView<flow::MixupGameHandler>(parent, "MixupView", "game_background_mixup", windows, views.content[0]);
  views.putIn = &BuildView<flow::PutInGameHandler>(parent, "PutInView", "game_background_putin", windows, views.content[1]);
  views.jigsaw =
      &BuildView<flow::JigsawGameHandler>(parent, "JigsawView", "game_background_jigsaw", windows, views.content[2]);
  views.painting = &BuildView<flow::PaintingGameHandler>(parent, "PaintingView", "game_background_painting", windows,
                                                         views.content[3]);
  return views;
}

}  // namespace scenes
