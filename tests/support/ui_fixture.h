// A UI scene test's engine: EngineFixture plus the UI system drawing with SDL's software renderer
// into a 1920x1080 surface, SDL_ttf text, and the headless window as a scripted pointer. A test that
// fails saves what the scene looks like to <build>/test-screenshots/<suite>.<test>.png.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/backend/null/null_window.h"
#include "engine/backend/sdl2/sdl_backends.h"
#include "engine/backend/texture.h"
#include "engine/core/time.h"
#include "engine/platform/screen.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_system.h"
#include "tests/support/engine_fixture.h"

namespace testing_support {

class UiFixture : public EngineFixture {
 protected:
  UiFixture() {
    engine::Screen::StopSimulation();
    engine::Screen::SetSafeArea(std::nullopt);
    ui.UseDevice(engine::sdl::CreateSoftwareDevice(1920, 1080));
    ui.UseFonts(engine::sdl::CreateFontRasterizer());
  }
  ~UiFixture() override { engine::Screen::StopSimulation(); }

  void TearDown() override {
    if (!HasFailure()) return;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name() + ".png";
    for (char& c : name)
      if (c == '/') c = '_';
    auto file = std::filesystem::path(PLAYROOM_RES_DIR).parent_path() / "test-screenshots" / name;
    if (ui.SaveScreenshot(file)) std::fprintf(stderr, "screenshot of the failed scene: %s\n", file.c_str());
  }

  /// The scripted pointer (pixels, y up).
  engine::NullWindow& Pointer() { return *ui.HeadlessWindow(); }
  /// Draws the scene and keeps the pixels for Pixel().
  void Capture() { frame = ui.Capture(); }
  /// The captured pixel at (x, y), y up.
  engine::Color32 Pixel(int x, int y) const { return frame ? frame->GetPixel(x, y) : engine::Color32{}; }

  /// Steps frames until `done` holds; false after `seconds` of game time.
  template <class Pred>
  bool StepUntil(Pred done, double seconds) {
    const double until = engine::Time::GameTime() + seconds;
    while (!done()) {
      if (engine::Time::GameTime() > until) return false;
      Step();
    }
    return true;
  }
  /// A plain image of `size` whose pivot sits at `center` (units from the parent's bottom-left corner).
  static engine::Image& ImageBox(engine::SceneObject& parent, std::string name, engine::Vec2 center, engine::Vec2 size) {
    engine::SceneObject& o = parent.CreateChild(std::move(name));
    o.Rect().anchorMin = o.Rect().anchorMax = {0, 0};
    o.Rect().anchoredPosition = center;
    o.Rect().sizeDelta = size;
    return o.AddComponent<engine::Image>();
  }
  /// The centre of an object's rectangle on screen.
  static engine::Vec2 Center(const engine::SceneObject& o) {
    auto c = o.Rect().WorldCorners();
    return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
  }
  /// A finger's tap on the centre of `o`: down for three frames, then up.
  void Tap(const engine::SceneObject& o) {
    Pointer().PressAt(Center(o), engine::PointerSource::Touch);
    Step(3);
    Pointer().Release();
    Step(2);
  }

  engine::UiSystem& ui = engine::UiSystem::Get();
  std::shared_ptr<engine::Texture> frame;
};

/// Whether two colours differ by at most `tolerance` levels per channel (alpha ignored).
inline ::testing::AssertionResult Near(engine::Color32 actual, engine::Color32 expected, int tolerance = 4) {
  auto d = [](int a, int b) { return a > b ? a - b : b - a; };
  if (d(actual.r, expected.r) <= tolerance && d(actual.g, expected.g) <= tolerance && d(actual.b, expected.b) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got (" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b)
                                       << "), expected (" << int(expected.r) << ", " << int(expected.g) << ", "
                                       << int(expected.b) << ") within " << tolerance;
}

}  // namespace testing_support
