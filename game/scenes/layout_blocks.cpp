/*
 * Supplies the pieces screens are put together from: some functions create a child object and set
 * its rectangle, others add a picture or text to an object that exists. Place and Fill are the two
 * bases, one pinning a fixed size to a point and the other stretching with the parent; the panels
 * and buttons build on them. Art passes through UiArt, which loads a sprite and adds its
 * nine-slice border from a manifest.
 */
#include "game/scenes/layout_blocks.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/gfx/png_codec.h"
#include "engine/platform/resources.h"
#include "engine/ui/aspect_ratio_fitter.h"
#include "game/puzzles/hint.h"
#include "game/ui/safe_area2.h"
#include "game/ui/transparent_button.h"

namespace scenes {

namespace {

/// The screen art's manifest as baked (sizes, nine-slice borders, hotspots); empty when it is missing.
const nlohmann::json& Manifest() {
  // Parsed on the first call and kept from then on, so a failed load is not retried.
  static const nlohmann::json manifest = [] {
    auto text = engine::Resources::Load<engine::TextAsset>("UI/manifest");
    // With exceptions off, malformed text yields a discarded value, which is no object and so ends
    // in the empty fallback below.
    nlohmann::json doc = text ? nlohmann::json::parse(text->text, nullptr, false) : nlohmann::json::object();
    if (!doc.is_object()) {
      engine::Log::Error("UI/manifest is not a JSON object; the screen art is drawn without its borders");
      doc = nlohmann::json::object();
    }
    return doc;
  }();
  return manifest;
}

}  // namespace

std::shared_ptr<engine::Sprite> UiArt(std::string_view name) {
  // The static's initialiser runs once, putting the PNG loaders in place before the first sprite
  // is loaded below.
  static const bool registered = [] {
    engine::PngCodec::RegisterResourceLoaders();
    return true;
  }();
  (void)registered;
  auto sprite = engine::Resources::Load<engine::Sprite>("UI/" + std::string(name));
  // Panels and bars carry their nine-slice border ([left, bottom, right, top] pixels) for sliced images.
  if (auto entry = Manifest().find(std::string(name)); sprite && entry != Manifest().end() && entry->is_object()) {
    auto slice = entry->find("nine_slice");
    if (slice != entry->end() && slice->is_array() && slice->size() == 4 && (*slice)[0].is_number())
      sprite->border = {(*slice)[0].get<float>(), (*slice)[1].get<float>(), (*slice)[2].get<float>(),
                        (*slice)[3].get<float>()};
  }
  return sprite;
}

engine::SceneObject& Place(engine::SceneObject& parent, std::string name, engine::Vec2 anchor, engine::Vec2 position,
                           engine::Vec2 size) {
  engine::SceneObject& o = parent.CreateChild(std::move(name));
  // Both anchors on one point make sizeDelta the actual size; on stretched anchors it is added to
  // the parent's.
  o.Rect().anchorMin = o.Rect().anchorMax = anchor;
  o.Rect().anchoredPosition = position;
  o.Rect().sizeDelta = size;
  return o;
}

engine::SceneObject& AtCentre(engine::SceneObject& parent, std::string name, engine::Vec2 size, engine::Vec2 position) {
  return Place(parent, std::move(name), {0.5f, 0.5f}, position, size);
}

engine::SceneObject& Fill(engine::SceneObject& parent, std::string name) {
  engine::SceneObject& o = parent.CreateChild(std::move(name));
  o.Rect().Stretch();
  return o;
}

engine::SceneObject& Inset(engine::SceneObject& parent, std::string name, float left, float right, float top,
                           float bottom) {
  engine::SceneObject& o = Fill(parent, std::move(name));
  // Insets of 16, 16, 10 and 18 give a sizeDelta of {-32, -28} and an offset of {0, 4}: in a 250 x
  // 120 parent the child is 218 x 92, moved up by 4 because the bottom inset is larger.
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
  auto& image = Picture(o, art, true);
  o.AddComponent<ui::TransparentButton>().transperancy = 0.2f;
  auto& button = o.AddComponent<engine::Button>();
  button.targetGraphic = &image;
  return button;
}

engine::Image& Backdrop(engine::SceneObject& parent, std::string name, std::string_view art) {
  engine::SceneObject& o = Place(parent, std::move(name), {0.5f, 0.5f}, {}, {2520, 1080});
  // Covers the parent whatever its shape: wider than 21:9 it grows with the screen instead of leaving strips.
  auto& cover = o.AddComponent<engine::AspectRatioFitter>();
  cover.aspectMode = engine::AspectRatioFitter::AspectMode::EnvelopeParent;
  // On a 1920 x 1080 parent the picture stays 2520 wide and overhangs 300 units on each side; at
  // 2700 x 1080 it grows to about 2700 x 1157.
  cover.aspectRatio = 2520.0f / 1080.0f;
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

puzzles::Hint& HintHand(engine::SceneObject& parent, shell::GameType game) {
  // The fingertip sits 33 | 44 from the top-left of the 260 x 300 art.
  engine::SceneObject& o = AtCentre(parent, "Hint", {260, 300});
  // Pivots count from the bottom-left, so the 44 from the top is flipped: about {0.127, 0.853}.
  // Moving the hand then puts the fingertip, not the middle of the art, on the target.
  o.Rect().pivot = {33.0f / 260, 1 - 44.0f / 300};
  Picture(o, "hint_hand");
  auto& hint = o.AddComponent<puzzles::Hint>();
  hint.currentGame = game;
  return hint;
}

engine::Button& GameBackButton(engine::SceneObject& parent, engine::Button* given, engine::Component& owner,
                               std::function<void()> back, std::function<void()> onBack) {
  if (given) {
    // An empty `back` adds no listener, since calling an empty std::function throws. `onBack` is
    // not used for a given button.
    if (back) given->onClick.AddListener(owner, std::move(back));
    return *given;
  }
  engine::Button& button = ArtButton(parent, "BackButton", "button_back", {0, 1}, {120, -110}, {160, 160});
  // The lambda owns both callbacks, as the tap comes long after this function returns; `back` runs
  // first, before `onBack` leaves the view.
  button.onClick.AddListener(owner, [back = std::move(back), onBack = std::move(onBack)] {
    if (back) back();
    if (onBack) onBack();
  });
  return button;
}

}  // namespace scenes
