// A small painting page for the painting tests: a 64 x 64 picture (white, transparent in its first
// eight columns) over a 64 x 64 paper background, and a zone map with zone A left of an outline at
// column 32 and zone B right of it, the transparent columns outside. Both canvases are shown 4 layout
// units per pixel, on the UI fixture with a sound manager, so that strokes can be driven by the
// pointer or by calls, and their sounds recorded.
#pragma once

#include <memory>

#include "engine/core/scene_object.h"
#include "engine/backend/texture.h"
#include "engine/ui/raw_image.h"
#include "game/painting/brush.h"
#include "game/painting/drawing_filter.h"
#include "game/painting/drawing_filter_texture.h"
#include "game/painting/painter.h"
#include "game/painting/painting_sound_manager.h"
#include "game/painting/painting_stack.h"
#include "game/painting/pixel_data.h"
#include "tests/game/audio/sounds_test_fixture.h"

namespace painting_tests {

inline constexpr int kSize = 64;
inline constexpr float kUnitsPerPixel = 4;
inline constexpr engine::Color32 kWhite{255, 255, 255, 255};
inline constexpr engine::Color32 kZoneA{220, 60, 60, 255};
inline constexpr engine::Color32 kZoneB{60, 220, 60, 255};
inline constexpr engine::Color32 kRed{230, 30, 30, 255};

/// The zone of column x: none (transparent) left of 8, A up to 31, outline at 32, B from 33.
inline engine::Color32 ZoneOf(int x) {
  if (x < 8) return {};
  if (x < 32) return kZoneA;
  if (x == 32) return {0, 0, 0, 255};
  return kZoneB;
}

struct Canvas {
  engine::SceneObject* object = nullptr;
  painting::PixelData* pixels = nullptr;
  painting::Painter* painter = nullptr;
  painting::Brush* brush = nullptr;
};

class PaintingTest : public audio_tests::SoundsUiTest {
 protected:
  PaintingTest() {
    engine::SceneObject& page = scene.CreateObject("Page");
    page.Rect().anchorMin = page.Rect().anchorMax = {0.5f, 0.5f};
    page.Rect().sizeDelta = {kSize * kUnitsPerPixel, kSize * kUnitsPerPixel};
    sound = &page.AddComponent<painting::PaintingSoundManager>();
    sound->soundsManager = manager;

    zones = &page.CreateChild("Zones").AddComponent<painting::PixelData>();
    auto zoneMap = std::make_shared<engine::Texture>(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) zoneMap->SetPixel(x, y, ZoneOf(x));
    zones->SetupTexture(zoneMap);

    background = MakeCanvas(page, "Background", kWhite, false);
    picture = MakeCanvas(page, "Picture", kWhite, true);
    auto& stackRef = page.AddComponent<painting::PaintingStack>();
    stackRef._painters = {picture.painter, background.painter};
    stack = &stackRef;
    Step();
  }

  Canvas MakeCanvas(engine::SceneObject& page, std::string name, engine::Color32 fill, bool zoned) {
    Canvas c;
    c.object = &page.CreateChild(std::move(name));
    c.object->Rect().Stretch();
    auto texture = std::make_shared<engine::Texture>(kSize, kSize, fill);
    if (zoned)
      for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < 8; ++x) texture->SetPixel(x, y, {});  // the picture's transparent outside
    c.object->AddComponent<engine::RawImage>().texture = texture;
    c.object->GetComponent<engine::RawImage>()->raycastTarget = false;
    c.pixels = &c.object->AddComponent<painting::PixelData>();
    c.pixels->SetupTexture(texture);
    if (zoned) c.object->AddComponent<painting::DrawingFilterTexture>()._filterPixelData = zones;
    else c.object->AddComponent<painting::DrawingFilter>();
    c.brush = &c.object->AddComponent<painting::Brush>();
    c.brush->_thickness = 1;
    c.brush->_brushTextureSrc = std::make_shared<engine::Texture>(1, 1, engine::Color32{255, 255, 255, 255});
    c.painter = &c.object->AddComponent<painting::Painter>();
    c.painter->_pixelData = c.pixels;
    c.painter->_paintingSoundManager = sound;
    c.painter->Init(1);
    return c;
  }

  /// The screen point over the centre of canvas pixel (x, y).
  engine::Vec2 ScreenOf(const Canvas& c, float x, float y) const {
    const engine::UiRect& r = c.object->Rect();
    return r.LocalToScreen({(x + 0.5f) * kUnitsPerPixel - r.Size().x / 2, (y + 0.5f) * kUnitsPerPixel - r.Size().y / 2});
  }
  /// A stroke by calls: touch start, one frame at each point, touch end.
  void Stroke(Canvas& c, std::initializer_list<engine::Vec2> pixels) {
    bool first = true;
    for (engine::Vec2 p : pixels) {
      if (first) c.painter->OnTouchStart(ScreenOf(c, p.x, p.y));
      first = false;
      c.painter->OnTouch(ScreenOf(c, p.x, p.y));
    }
    c.painter->OnTouchEnd();
  }
  /// A stroke by the pointer through the stack, one frame per point.
  void PointerStroke(const Canvas& c, std::initializer_list<engine::Vec2> pixels) {
    bool first = true;
    for (engine::Vec2 p : pixels) {
      if (first) Pointer().PressAt(ScreenOf(c, p.x, p.y), engine::PointerSource::Touch);
      else Pointer().MoveTo(ScreenOf(c, p.x, p.y));
      first = false;
      Step();
    }
    Pointer().Release();
    Step();
  }
  static bool IsRed(const Canvas& c, int x, int y) { return c.pixels->GetPixel(x, y) == kRed; }

  painting::PaintingSoundManager* sound = nullptr;
  painting::PixelData* zones = nullptr;
  painting::PaintingStack* stack = nullptr;
  Canvas picture, background;
};

}  // namespace painting_tests
