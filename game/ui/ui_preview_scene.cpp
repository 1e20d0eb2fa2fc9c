/*
 * Builds a demonstration canvas entirely in code: sky, turning sun, hills, labels, tappable
 * balloons, a paged strip of cards and a ball to drag. One generated disc sprite is shared by the
 * sun, hills, balloons and ball, each tinting it through its image colour. Small components
 * animate their own object every frame, while taps, page changes and the back button report to the
 * log through listeners.
 */
#include "game/ui/ui_preview_scene.h"

#include <cmath>
#include <memory>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/gfx/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/paged_scroll_view.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/ui_system.h"
#include "game/ui/screen_manager.h"

namespace ui {
namespace {

using engine::Color;
using engine::Color32;
using engine::SceneObject;
using engine::Vec2;

constexpr Color kOutline{0.16f, 0.18f, 0.26f, 1};

/// A disc with a dark rim, antialiased, white inside so a tint gives it its colour.
std::shared_ptr<engine::Sprite> Disc(int size, float rim) {
  auto t = std::make_shared<engine::Texture>(size, size);
  const float r = size / 2.0f;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Measured from the pixel's centre, hence the added half; for size 256 the disc's centre
      // lies at 128.
      float d = std::hypot(x + 0.5f - r, y + 0.5f - r);
      // The edge fades over the last pixel inside the radius: with r 128, a distance of 127.5
      // gives alpha 0.5.
      float alpha = engine::Clamp01(r - d);
      // With r 128 and rim 14, distances up to 113 are pure white, 113.5 is an even blend and 114
      // or more is the outline colour.
      float inside = engine::Clamp01(r - rim - d);
      Color c = Color::Lerp(kOutline, Color::White(), inside);
      c.a = alpha;
      t->SetPixel(x, y, engine::ToColor32(c));
    }
  }
  t->Apply();
  return engine::Sprite::FromTexture(t, "disc");
}

/// A vertical gradient, top colour to bottom colour.
std::shared_ptr<engine::Texture> Gradient(Color top, Color bottom) {
  auto t = std::make_shared<engine::Texture>(4, 256);
  // Dividing by 255 rather than 256 makes the last row reach the top colour exactly; row 0 is
  // exactly the bottom colour.
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 4; ++x) t->SetPixel(x, y, engine::ToColor32(Color::Lerp(bottom, top, y / 255.0f)));
  t->Apply();
  return t;
}

// Both anchors are the same point, so sizeDelta is the object's full size and position is its
// offset from that point of the parent.
SceneObject& Place(SceneObject& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size) {
  SceneObject& o = parent.CreateChild(name);
  o.Rect().anchorMin = o.Rect().anchorMax = anchor;
  o.Rect().anchoredPosition = position;
  o.Rect().sizeDelta = size;
  return o;
}

/// Squashes and springs back when its button is pressed.
class Bouncer : public engine::Component {
 public:
  // A tap during a running bounce starts it over from the beginning.
  void Pop() { time_ = 0; }

 protected:
  void Update() override {
    // Negative time means idle: the state before the first tap and after a finished bounce.
    if (time_ < 0) return;
    time_ += engine::Time::DeltaTime();
    float t = time_ / 0.6f;
    // A fading sine that makes one and a half swings in 0.6 s. At t = 1/6 the sine is 1, so s is 1
    // + 0.25 * 5/6, about 1.21; the next line then uses 1.21 for the width and 0.79 for the
    // height.
    float s = t >= 1 ? 1 : 1 + 0.25f * std::sin(t * 3 * engine::kPi) * (1 - t);
    Rect().localScale = {s, 2 - s, 1};
    if (t >= 1) time_ = -1;
  }

 private:
  float time_ = -1;
};

/// Follows the finger while dragged and turns gently on its own.
class Draggable : public engine::Component, public engine::IDragHandler, public engine::IBeginDragHandler {
 public:
  // A brief swell as the drag begins; Update eases it away even while the finger is still down.
  void OnBeginDrag(engine::PointerEventData&) override { Rect().localScale = {1.15f, 1.15f, 1}; }
  void OnDrag(engine::PointerEventData& data) override {
    engine::Vec3 p = Rect().Position();
    // Adds the pointer's movement instead of jumping to its position, so the object keeps the
    // offset at which it was grabbed.
    Rect().SetPosition({p.x + data.delta.x, p.y + data.delta.y, p.z});
  }

 protected:
  void Update() override {
    Rect().localEulerAngles.z += 20 * engine::Time::DeltaTime();
    engine::Vec3& s = Rect().localScale;
    // Each frame closes a tenth of the gap to 1: 1.15 becomes 1.135, then 1.1215.
    s.x = s.y = engine::Lerp(s.x, 1, 0.1f);
  }
};

/// Turns slowly (the sun).
class Spinner : public engine::Component {
 protected:
  // Six degrees a second, one full turn a minute.
  void Update() override { Rect().localEulerAngles.z -= 6 * engine::Time::DeltaTime(); }
};

}  // namespace

void BuildUiPreviewScene(engine::Scene& scene) {
  SceneObject& canvas = scene.CreateObject("PreviewCanvas");
  canvas.AddComponent<engine::Canvas>();
  // Stored as soon as the canvas exists, because the factor is shared by everything that turns
  // layout sizes into pixels.
  ScreenManager::MainCanvasScaleFactor = canvas.GetComponent<engine::Canvas>()->ScaleFactor();
  auto disc = Disc(256, 14);

  SceneObject& sky = canvas.CreateChild("Sky");
  sky.Rect().Stretch();
  sky.AddComponent<engine::RawImage>().texture = Gradient({0.62f, 0.84f, 0.98f, 1}, {0.86f, 0.97f, 0.9f, 1});
  sky.GetComponent<engine::RawImage>()->raycastTarget = false;

  SceneObject& sun = Place(canvas, "Sun", {1, 1}, {-170, -160}, {200, 200});
  sun.AddComponent<engine::Image>().sprite = disc;
  sun.GetComponent<engine::Image>()->color = {1.0f, 0.82f, 0.2f, 1};
  sun.AddComponent<Spinner>();
  for (int i = 0; i < 8; ++i) {
    SceneObject& ray = Place(sun, "Ray", {0.5f, 0.5f}, {0, 0}, {24, 70});
    // The pivot lies 1.7 * 70 = 119 units below the ray's lower edge and sits on the sun's centre.
    // The sun's radius is 100, so each ray starts 19 units outside the disc and the rotation below
    // spreads the eight around it.
    ray.Rect().pivot = {0.5f, -1.7f};
    ray.Rect().localEulerAngles = {0, 0, i * 45.0f};
    ray.AddComponent<engine::Image>().color = {1.0f, 0.7f, 0.15f, 1};
  }

  const Color hills[] = {{0.55f, 0.8f, 0.35f, 1}, {0.42f, 0.72f, 0.3f, 1}, {0.5f, 0.78f, 0.4f, 1}};
  for (int i = 0; i < 3; ++i) {
    // Anchors 0, 0.5 and 1 place the hills at the left edge, middle and right edge. With a centred
    // pivot, a half height of 380 lowered by 260 leaves 120 units showing above the bottom.
    SceneObject& hill = Place(canvas, "Hill", {i * 0.5f, 0}, {0, -260}, {1300, 760});
    hill.AddComponent<engine::Image>().sprite = disc;
    hill.GetComponent<engine::Image>()->color = hills[i];
    hill.GetComponent<engine::Image>()->raycastTarget = false;
  }

  SceneObject& title = Place(canvas, "Title", {0.5f, 1}, {0, -150}, {1400, 180});
  auto& titleLabel = title.AddComponent<engine::Label>();
  titleLabel.text = "Playroom";
  titleLabel.fontSize = 140;
  titleLabel.color = kOutline;
  SceneObject& hello = Place(canvas, "Hello", {0.5f, 1}, {0, -290}, {1400, 90});
  auto& helloLabel = hello.AddComponent<engine::Label>();
  helloLabel.text = "Hello! · مرحبا · שלום · Привет";
  helloLabel.fontSize = 60;
  helloLabel.color = {0.3f, 0.33f, 0.45f, 1};

  // Four balloons in a row: each answers a tap with a squash and a line in the log.
  SceneObject& row = Place(canvas, "Balloons", {0.5f, 0.5f}, {0, 40}, {1100, 220});
  auto& layout = row.AddComponent<engine::HorizontalLayoutGroup>();
  layout.childAlignment = engine::Alignment::MiddleCenter;
  const Color colours[] = {{0.96f, 0.36f, 0.3f, 1}, {1, 0.8f, 0.2f, 1}, {0.36f, 0.75f, 0.35f, 1}, {0.3f, 0.6f, 0.95f, 1}};
  const char* names[] = {"Tomato", "Sunflower", "Leaf", "Sky"};
  for (int i = 0; i < 4; ++i) {
    SceneObject& b = row.CreateChild(names[i]);
    b.Rect().sizeDelta = {200, 200};
    auto& image = b.AddComponent<engine::Image>();
    image.sprite = disc;
    image.color = colours[i];
    // Keeps the transparent corners around the disc from answering taps.
    image.alphaHitTestMinimumThreshold = 0.5f;
    auto& bouncer = b.AddComponent<Bouncer>();
    auto& button = b.AddComponent<engine::Button>();
    // The listener copies this string, so it outlives the loop pass; the bouncer is captured by
    // reference and must still exist when a tap arrives.
    const std::string name = names[i];
    button.onClick.AddListener(bouncer, [&bouncer, name] {
      bouncer.Pop();
      engine::Log::Info("preview: {} balloon tapped", name);
    });
  }

  // A swipeable strip of three cards under a mask.
  SceneObject& view = Place(canvas, "Cards", {0.5f, 0}, {-420, 200}, {520, 220});
  view.AddComponent<engine::RectMask>();
  view.AddComponent<engine::Image>().color = {1, 1, 1, 0.35f};
  auto& pages = view.AddComponent<engine::PagedScrollView>();
  SceneObject& content = view.CreateChild("Content");
  pages.content = &content;
  const Color cards[] = {{1, 0.8f, 0.7f, 1}, {0.8f, 0.75f, 0.98f, 1}, {0.7f, 0.95f, 0.85f, 1}};
  const char* cardTexts[] = {"1  ★", "2  ★★", "3  ★★★"};
  for (int i = 0; i < 3; ++i) {
    SceneObject& page = content.CreateChild("Card");
    // Slightly smaller than the 520 by 220 view: a page of that size shows 20 units of margin at
    // the sides and 15 above and below.
    SceneObject& card = Place(page, "Face", {0.5f, 0.5f}, {}, {480, 190});
    card.AddComponent<engine::Image>().color = cards[i];
    SceneObject& text = Place(card, "Text", {0.5f, 0.5f}, {}, {460, 170});
    auto& l = text.AddComponent<engine::Label>();
    l.text = cardTexts[i];
    l.fontSize = 90;
    l.color = kOutline;
    l.font = "DejaVuSans.ttf";
  }
  // Pages are numbered from 0, so one is added to match the number printed on the card.
  pages.onPageSettled.AddListener(pages, [](int page) { engine::Log::Info("preview: card {} in view", page + 1); });

  // Something to drag around.
  SceneObject& star = Place(canvas, "Ball", {0.5f, 0}, {520, 300}, {170, 170});
  auto& ball = star.AddComponent<engine::Image>();
  ball.sprite = disc;
  ball.color = {0.95f, 0.45f, 0.75f, 1};
  star.AddComponent<Draggable>();

  engine::UiSystem::Get().BackPressed.AddListener(canvas, [] { engine::Log::Info("preview: back button"); });
}

}  // namespace ui
