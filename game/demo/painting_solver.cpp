#include "game/demo/painting_solver.h"

#include <algorithm>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/core/time.h"
#include "game/demo/demo_pointer.h"
#include "game/painting/game_manager.h"
#include "game/painting/painting_level.h"
#include "game/shell/base/game_type.h"

namespace demo {

namespace painting_solver_parts {

// Rows of the zig-zag, in canvas pixels: well inside the brush's solid core.
constexpr int kRowStep = 26;
// How far the finger moves in a frame, in canvas pixels (a brisk child's stroke).
constexpr float kPixelsPerFrame = 55;
constexpr float kPaletteTimeout = 5;
constexpr float kCompletionTimeout = 5;

using painting::PixelData;

// One connected area of one zone colour: its bounding box and one of its pixels.
struct Area {
  int minX, minY, maxX, maxY;
  int startX, startY;
  std::size_t zone;
};

std::vector<Area> Areas(const PixelData& zones, const std::vector<engine::Color32>& colours) {
  const int w = zones.TexureWidth(), h = zones.TextureHeight();
  std::vector<std::uint8_t> seen(std::size_t(w) * std::size_t(h), 0);
  std::vector<Area> out;
  std::vector<int> stack;
  for (int start = 0; start < w * h; ++start) {
    if (seen[std::size_t(start)]) continue;
    const engine::Color32 c = zones.GetPixel(start);
    auto zone = std::find(colours.begin(), colours.end(), c);
    if (zone == colours.end()) continue;
    Area a{w, h, 0, 0, start % w, start / w, std::size_t(zone - colours.begin())};
    stack.assign(1, start);
    seen[std::size_t(start)] = 1;
    int size = 0;
    while (!stack.empty()) {
      const int i = stack.back();
      stack.pop_back();
      ++size;
      const int x = i % w, y = i / w;
      a.minX = std::min(a.minX, x), a.maxX = std::max(a.maxX, x), a.minY = std::min(a.minY, y), a.maxY = std::max(a.maxY, y);
      const int next[4] = {x > 0 ? i - 1 : -1, x + 1 < w ? i + 1 : -1, y > 0 ? i - w : -1, y + 1 < h ? i + w : -1};
      for (int n : next)
        if (n >= 0 && !seen[std::size_t(n)] && zones.GetPixel(n) == c) {
          seen[std::size_t(n)] = 1;
          stack.push_back(n);
        }
    }
    if (size >= 4 && zones.IsPositionInTexture(a.startX, a.startY)) out.push_back(a);
  }
  // Large areas first, as a child colours the big shapes before the details.
  std::sort(out.begin(), out.end(), [](const Area& l, const Area& r) {
    return (l.maxX - l.minX) * (l.maxY - l.minY) > (r.maxX - r.minX) * (r.maxY - r.minY);
  });
  return out;
}

bool HasWhite(const PixelData& canvas, const PixelData& zones, const Area& a) {
  const engine::Color32 zone = zones.GetPixel(a.startX, a.startY);
  for (int y = a.minY; y <= a.maxY; ++y)
    for (int x = a.minX; x <= a.maxX; ++x)
      if (zones.GetPixel(x, y) == zone && PixelData::IsNearWhite(canvas.GetPixel(x, y))) return true;
  return false;
}

// The screen point over canvas pixel (x, y) of the picture shown by `element`.
engine::Vec2 ScreenOf(const engine::SceneObject& element, const PixelData& canvas, float x, float y) {
  const engine::UiRect& r = element.Rect();
  const engine::Vec2 size = r.Size();
  const float kx = size.x / float(canvas.TexureWidth()), ky = size.y / float(canvas.TextureHeight());
  return r.LocalToScreen({(x + 0.5f) * kx - r.pivot.x * size.x, (y + 0.5f) * ky - r.pivot.y * size.y});
}

}  // namespace painting_solver_parts

int PaintingSolver::Game() const { return shell::Painting; }

engine::Routine PaintingSolver::Solve(DemoPointer& pointer, std::string& stuck) {
  using namespace painting_solver_parts;
  engine::Ref<painting::GameManager> manager = engine::Engine::Current().FindObjectOfType<painting::GameManager>();
  if (!manager || !manager->_currentPaintingLevel || !manager->colorContainer) {
    stuck = "no Painting page";
    co_return;
  }
  engine::Ref<painting::PaintingLevel> page = manager->_currentPaintingLevel;
  engine::Ref<painting::ColorContainer> palette = manager->colorContainer;
  double until = engine::Time::GameTime() + kPaletteTimeout;
  // The page takes touches and Next shows once the palette has come in (not during a page turn).
  auto ready = [&] { return manager && page && page->IsRunning() && manager->btnNext && manager->btnNext->ActiveInHierarchy(); };
  while (!ready() && engine::Time::GameTime() < until) co_await engine::NextFrame();
  if (!ready() || !palette || palette->colorItems.size() < 2 || !page->_paintingData) {
    stuck = "the Painting palette never showed its colours";
    co_return;
  }
  engine::Ref<PixelData> canvas = page->_mainPixelData, zones = page->_filterPixelData;
  if (!canvas || !zones || !page->_painter) {
    stuck = "a Painting page without its canvas";
    co_return;
  }
  std::vector<engine::Color32> zoneColours;
  for (engine::Color c : page->_paintingData->Zones) zoneColours.push_back(engine::ToColor32(c));
  const std::vector<Area> areas = Areas(*zones, zoneColours);
  engine::Ref<engine::SceneObject> element = &page->_painter->Owner();

  // A picture saved finished (the level played before) counts as done after a stroke, as a child's would:
  // the first pass then goes over the largest area once.
  const bool savedFinished =
      std::none_of(areas.begin(), areas.end(), [&](const Area& a) { return HasWhite(*canvas, *zones, a); });
  // Two passes: the second goes over what the first left white (narrow corners), rows half as far apart.
  for (int pass = 0; pass < 2 && manager && !manager->_isItemDrawnAnimPlayed; ++pass) {
    const int step = pass == 0 ? kRowStep : kRowStep / 2;
    std::size_t chosen = std::size_t(-1);
    for (const Area& a : areas) {
      if (!manager || !canvas || !zones || !element || !palette) break;
      const bool strokeAnyway = savedFinished && pass == 0 && &a == &areas.front();
      if (!strokeAnyway && !HasWhite(*canvas, *zones, a)) continue;
      // Each zone its own colour from the palette (the eraser, last in the list, is never chosen).
      const std::size_t colour = a.zone % (palette->colorItems.size() - 1);
      if (colour != chosen && palette->colorItems[colour]) {
        co_await pointer.Tap(DemoPointer::CenterOf(palette->colorItems[colour]->Owner()));
        chosen = colour;
      }
      if (!element || !canvas) break;
      pointer.Press(ScreenOf(*element, *canvas, float(a.startX), float(a.startY)));
      co_await engine::NextFrame();
      engine::Vec2 at{float(a.startX), float(a.startY)};
      bool leftToRight = true;
      for (int y = a.minY + step / 3; y <= a.maxY + step / 3 && element && canvas; y += step) {
        const float rowY = float(std::min(y, a.maxY));
        const engine::Vec2 from{float(leftToRight ? a.minX : a.maxX), rowY}, to{float(leftToRight ? a.maxX : a.minX), rowY};
        for (engine::Vec2 target : {from, to}) {
          const float dx = target.x - at.x, dy = target.y - at.y;
          const int frames = std::max(1, int(std::hypot(dx, dy) / kPixelsPerFrame));
          for (int f = 1; f <= frames && element && canvas; ++f) {
            const float t = float(f) / float(frames);
            pointer.MoveTo(ScreenOf(*element, *canvas, at.x + dx * t, at.y + dy * t));
            co_await engine::NextFrame();
          }
          at = target;
        }
        leftToRight = !leftToRight;
      }
      pointer.Release();
      co_await engine::NextFrame();
      co_await engine::NextFrame();
    }
  }
  until = engine::Time::GameTime() + kCompletionTimeout;
  while (manager && !manager->_isItemDrawnAnimPlayed && engine::Time::GameTime() < until) co_await engine::NextFrame();
  if (!manager || !manager->_isItemDrawnAnimPlayed) {
    stuck = "the picture never counted as done (" +
            std::to_string(canvas ? canvas->NearWhiteCount() : -1) + " white pixels left)";
    co_return;
  }
  engine::Log::Info("Demo: the Painting picture is done");
  co_await engine::Wait(1.5f);
}

engine::Routine PaintingSolver::MoveOn(DemoPointer& pointer, std::string& stuck) {
  engine::Ref<painting::GameManager> manager = engine::Engine::Current().FindObjectOfType<painting::GameManager>();
  if (!manager || !manager->btnNext) {
    stuck = "no Next button";
    co_return;
  }
  co_await pointer.Tap(DemoPointer::CenterOf(*manager->btnNext));
}

}  // namespace demo
