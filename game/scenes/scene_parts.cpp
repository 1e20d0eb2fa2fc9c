/*
 * Small builders from which the scene views are put together. Each one creates a child object or
 * adds a component and returns a reference to it, so the caller can go on adjusting the result.
 * Place and Fill give the two basic layouts, a fixed size at an anchor and the parent's whole
 * area, and the larger builders start from them. Sprites come in by short name through UiArt.
 */
#include "game/scenes/scene_parts.h"

#include "engine/core/log.h"
#include "engine/gfx/png_codec.h"
#include "engine/platform/resources.h"
#include "game/ui/safe_area2.h"
#include "game/ui/transparent_button.h"

namespace scenes {

std::shared_ptr<engine::Sprite> UiArt(std::string_view name) {
  // The static initialiser runs once, on the first request, so the loaders are in place before the
  // first Load below.
  static const bool registered = [] {
    engine::PngCodec::RegisterResourceLoaders();
    return true;
  }();
  (void)registered;
  // "loading_logo" becomes "UI/loading_logo"; unloading a picture takes this full path, not the
  // short name.
  return engine::Resources::Load<engine::Sprite>("UI/" + std::string(name));
}

engine::SceneObject& Place(engine::SceneObject& parent, std::string name, engine::Vec2 anchor, engine::Vec2 position,
                           engine::Vec2 size) {
  engine::SceneObject& o = parent.CreateChild(std::move(name));
  // With both anchors at one point, sizeDelta is the object's own size and does not follow the
  // parent's.
  o.Rect().anchorMin = o.Rect().anchorMax = anchor;
  o.Rect().anchoredPosition = position;
  o.Rect().sizeDelta = size;
  return o;
}

engine::SceneObject& Fill(engine::SceneObject& parent, std::string name) {
  engine::SceneObject& o = parent.CreateChild(std::move(name));
  o.Rect().Stretch();
  return o;
}

engine::SceneObject& Inset(engine::SceneObject& parent, std::string name, float left, float right, float top,
                           float bottom) {
  engine::SceneObject& o = Fill(parent, std::move(name));
  // On a stretched object sizeDelta is added to the parent's size, so the margins go in negative.
  // Margins of left 100, right 300, top 20 and bottom 60 give a size change of {-400, -80} and a
  // shift of {-100, 20}.
  o.Rect().sizeDelta = {-(left + right), -(top + bottom)};
  o.Rect().anchoredPosition = {(left - right) / 2, (bottom - top) / 2};
  return o;
}

engine::Image& Picture(engine::SceneObject& o, std::string_view art, bool touchable) {
  auto& image = o.AddComponent<engine::Image>();
  image.sprite = UiArt(art);
  image.raycastTarget = touchable;
  return image;
}

engine::Button& ArtButton(engine::SceneObject& parent, std::string name, std::string_view art, engine::Vec2 anchor,
                          engine::Vec2 position, engine::Vec2 size) {
  engine::SceneObject& o = Place(parent, std::move(name), anchor, position, size);
  // Touchable, because this image is both what the finger hits and the button's targetGraphic.
  auto& image = Picture(o, art, true);
  o.AddComponent<ui::TransparentButton>().transperancy = 0.2f;
  auto& button = o.AddComponent<engine::Button>();
  button.targetGraphic = &image;
  return button;
}

engine::Image& Backdrop(engine::SceneObject& parent, std::string name, std::string_view art) {
  engine::SceneObject& o = Place(parent, std::move(name), {0.5f, 0.5f}, {}, {2520, 1080});
  return Picture(o, art);
}

engine::Label& Text(engine::SceneObject& o, std::string text, float fontSize) {
  auto& label = o.AddComponent<engine::Label>();
  label.text = std::move(text);
  label.fontSize = fontSize;
  label.color = kOutline;
  return label;
}

engine::SceneObject& SafePanel(engine::SceneObject& parent) {
  engine::SceneObject& o = Fill(parent, "SafeArea");
  o.AddComponent<ui::SafeArea2>().Panel = &o.Rect();
  return o;
}

}  // namespace scenes
