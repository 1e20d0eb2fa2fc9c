// The magic-colouring surface on a small scene for its tests: a 1024 x 1024 picture of four zones
// parted by lines 16 pixels wide along the middle, a see-through border, the lines alone as line art,
// a palette of four colours, and strokes driven by the scripted pointer (one layout unit a pixel).
#pragma once

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/gfx/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "game/painting/painting_by_shader.h"
#include "tests/game/audio/sounds_test_fixture.h"

namespace painting_by_shader_tests {

using engine::Color;
using engine::Color32;
using painting::PaintingByShader;

constexpr int kSide = PaintingByShader::Size;
// A see-through border, lines 16 pixels wide along the middle, four zones between them.
constexpr int kBorder = 32, kLine0 = 504, kLine1 = 520;
constexpr Color32 kZoneA{220, 60, 60, 255}, kZoneB{60, 220, 60, 255}, kZoneC{60, 60, 220, 255},
    kZoneD{220, 220, 60, 255}, kUnlisted{140, 140, 140, 255};
constexpr Color32 kInkLine{25, 25, 40, 255}, kPaper{255, 255, 255, 255};
constexpr Color kRed{0.9f, 0.1f, 0.1f, 1}, kBlue{0.1f, 0.2f, 0.9f, 1}, kGreen{0.1f, 0.7f, 0.2f, 1},
    kYellow{1, 0.85f, 0.1f, 1};

// A pixel rectangle of the picture, [x0, x1) x [y0, y1).
struct Box {
  int x0, y0, x1, y1;
};
constexpr Box kBoxA{kBorder, kBorder, kLine0, kLine0}, kBoxB{kLine1, kBorder, kSide - kBorder, kLine0},
    kBoxC{kBorder, kLine1, kLine0, kSide - kBorder}, kBoxD{kLine1, kLine1, kSide - kBorder, kSide - kBorder};

inline Color32 ZoneAt(int x, int y, Color32 topRight) {
  if (x < kBorder || y < kBorder || x >= kSide - kBorder || y >= kSide - kBorder) return {};
  if ((x >= kLine0 && x < kLine1) || (y >= kLine0 && y < kLine1)) return {0, 0, 0, 255};
  if (y < kLine0) return x < kLine0 ? kZoneA : kZoneB;
  return x < kLine0 ? kZoneC : topRight;
}

class PaintingByShaderTest : public audio_tests::SoundsUiTest {
 protected:
  PaintingByShaderTest() {
    engine::SceneObject& holder = scene.CreateObject("Holder");
    holder.Rect().anchorMin = holder.Rect().anchorMax = {0.5f, 0.5f};
    engine::SceneObject& element = holder.CreateChild("Surface");
    element.Rect().sizeDelta = {float(kSide), float(kSide)};
    indicator = &element.AddComponent<engine::RawImage>();
    engine::SceneObject& lines = element.CreateChild("Outline");
    lines.Rect().Stretch();
    outline = &lines.AddComponent<engine::Image>();
    outline->raycastTarget = false;
    surface = &element.AddComponent<PaintingByShader>();
    surface->indicator = indicator;
    surface->outline = outline;
    surface->soundsManager = manager;
    surface->gameCompleteEvent.AddListener(*surface, [this] { ++completions; });
    Step();
  }

  /// Starts a level of four zones (the top-right one `topRight`, kZoneD when listed) and waits for
  /// the zone detection.
  void Start(Color32 topRight = kZoneD, std::vector<Color> zoneColours = {}) {
    auto picture = std::make_shared<engine::Texture>(kSide, kSide);
    auto zones = std::make_shared<engine::Texture>(kSide, kSide);
    auto lineArt = std::make_shared<engine::Texture>(kSide, kSide);
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x) {
        const Color32 z = ZoneAt(x, y, topRight);
        zones->SetPixel(x, y, z);
        const bool ink = z == Color32{0, 0, 0, 255};
        picture->SetPixel(x, y, z.a == 0 ? Color32{} : ink ? kInkLine : kPaper);
        if (ink) lineArt->SetPixel(x, y, kInkLine);
      }
    lineArt->name = "OutLines/lines_test";
    original = std::make_shared<engine::Texture>(kSide, kSide);
    original->SetPixels(picture->Pixels());
    zoneMap = zones;
    if (zoneColours.empty())
      zoneColours = {engine::ToColor(kZoneA), engine::ToColor(kZoneB), engine::ToColor(kZoneC), engine::ToColor(kZoneD)};
    surface->StartLevel(picture, zones, engine::Sprite::FromTexture(lineArt), 25, {kRed, kBlue, kGreen, kYellow}, zoneColours);
    surface->Reset();
    RunFor(0.7);
  }

  engine::Vec2 ScreenOf(float x, float y) const {
    return indicator->Owner().Rect().LocalToScreen({x + 0.5f, y + 0.5f});
  }
  /// A finger stroke through picture pixels, `frames` frames per leg.
  void Stroke(std::vector<engine::Vec2> points, int framesPerLeg = 4) {
    Pointer().PressAt(ScreenOf(points.front().x, points.front().y), engine::PointerSource::Touch);
    Step();
    engine::Vec2 at = points.front();
    for (std::size_t i = 1; i < points.size(); ++i) {
      for (int f = 1; f <= framesPerLeg; ++f) {
        const float t = float(f) / float(framesPerLeg);
        Pointer().MoveTo(ScreenOf(at.x + (points[i].x - at.x) * t, at.y + (points[i].y - at.y) * t));
        Step();
      }
      at = points[i];
    }
    Step(3);
    Pointer().Release();
    Step();
  }
  /// A zig-zag over a zone's box, rows 50 pixels apart, in one stroke.
  void Scribble(const Box& b) {
    std::vector<engine::Vec2> points;
    bool right = true;
    for (int y = b.y0 + 20; y < b.y1 + 25; y += 50) {
      const float row = float(std::min(y, b.y1 - 20));
      points.push_back({float(right ? b.x0 + 20 : b.x1 - 20), row});
      points.push_back({float(right ? b.x1 - 20 : b.x0 + 20), row});
      right = !right;
    }
    Stroke(points, 8);
  }
  std::shared_ptr<engine::Texture> Shown() const { return surface->ShownPicture(); }
  Color32 At(int x, int y) const { return Shown()->GetPixel(x, y); }
  bool Unchanged(const Box& b) const {
    for (int y = b.y0; y < b.y1; y += 7)
      for (int x = b.x0; x < b.x1; x += 7)
        if (!(At(x, y) == original->GetPixel(x, y))) return false;
    return true;
  }
  /// Every pixel of `zone` away from the lines is `colour`.
  ::testing::AssertionResult ZoneIs(Color32 zone, Color colour) const {
    const Color32 want = engine::ToColor32(colour);
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x)
        if (zoneMap->GetPixel(x, y) == zone && !(At(x, y) == want))
          return ::testing::AssertionFailure() << "pixel " << x << ", " << y << " is (" << int(At(x, y).r) << ", "
                                               << int(At(x, y).g) << ", " << int(At(x, y).b) << ")";
    return ::testing::AssertionSuccess();
  }
  void PaintEverything() {
    for (auto [box, colour] : {std::pair{kBoxA, kRed}, {kBoxB, kBlue}, {kBoxC, kGreen}, {kBoxD, kYellow}}) {
      surface->SetColor(colour);
      Scribble(box);
    }
  }
  bool WaitForPresentation(double seconds = 4) {
    return StepUntil([this] { return surface->PresentationDone(); }, seconds);
  }

  PaintingByShader* surface = nullptr;
  engine::RawImage* indicator = nullptr;
  engine::Image* outline = nullptr;
  std::shared_ptr<engine::Texture> original, zoneMap;
  int completions = 0;
};

}  // namespace painting_by_shader_tests
