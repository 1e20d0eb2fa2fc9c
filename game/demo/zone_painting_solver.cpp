/*
 * Paints a picture by steering the finger in picture pixels and converting to screen points at the
 * last moment. Solve waits for the zones and palette, and for each zone that has pixels taps a
 * colour, gets bounds and a starting pixel from ExtentOf, and draws rows in one unbroken press.
 * The level, surface and palette may go away during an await, so they are held by Ref and tested
 * again. Success is judged by the surface's own PresentationDone, not by the strokes made.
 */
#include "game/demo/zone_painting_solver.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/core/time.h"
#include "game/demo/demo_pointer.h"
#include "game/demo/solver_steps.h"
#include "game/painting/color_container.h"
#include "game/painting/painting_by_shader.h"
#include "game/painting/zone_painting_level.h"
#include "game/shell/base/game_type.h"

namespace demo {

namespace zone_solver_parts {

// Game seconds, as WaitUntilOr measures them.
constexpr float kZoneReadyTimeout = 5;
constexpr float kZoneCompletionTimeout = 8;
// Rows of the zig-zag, in picture pixels: well inside the brush's solid core.
constexpr int kZoneRowStep = 40;
// How far past a zone's extent each row goes (the scribble's excursions), and the finger's pace.
constexpr int kZoneExcursion = 70;
constexpr float kZonePixelsPerFrame = 50;

// A zone's extent in picture pixels (from the analysis copy) and where its stroke starts: the pixel of
// the zone in the full-size map nearest the middle of the zone's pixels, so the stroke takes that zone.
struct ZoneExtent {
  // Bounds are inclusive at both ends.
  int minX, minY, maxX, maxY;
  engine::Vec2 start;
};

// The positions must not be empty, because the middle is a sum divided by their count; Solve skips
// empty zones before calling. Each position is a row-by-row index into the small square analysis
// copy, so the remainder gives the column and the quotient the row.
ZoneExtent ExtentOf(const std::vector<int>& positions, const engine::Texture& map, engine::Color32 zone) {
  constexpr int side = painting::ZoneAnalysis::kSmallSize;
  const float kx = float(map.Width()) / side, ky = float(map.Height()) / side;
  int minX = side, minY = side, maxX = 0, maxY = 0;
  float cx = 0, cy = 0;
  for (int i : positions) {
    const int x = i % side, y = i / side;
    minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
    cx += float(x), cy += float(y);
  }
  cx = (cx / float(positions.size()) + 0.5f) * kx, cy = (cy / float(positions.size()) + 0.5f) * ky;
  // The upper bounds take the far edge of the last small pixel. If the map is four times as wide
  // as the copy, columns 10 to 19 become 40 to (19 + 1) * 4 - 1 = 79.
  ZoneExtent e{int(float(minX) * kx), int(float(minY) * ky), int(float(maxX + 1) * kx) - 1, int(float(maxY + 1) * ky) - 1,
               {cx, cy}};
  // Of the zone's pixels, the one nearest the middle whose neighbours 12 pixels around are the zone too.
  float best = 1e30f;
  auto inZone = [&](int x, int y) { return map.GetPixel(x, y) == zone; };
  // Steps of two in both directions test about a quarter of the pixels. If none qualifies, the
  // start remains the plain middle set above.
  for (int y = e.minY; y <= e.maxY; y += 2)
    for (int x = e.minX; x <= e.maxX; x += 2) {
      if (!inZone(x, y) || !inZone(x - 12, y) || !inZone(x + 12, y) || !inZone(x, y - 12) || !inZone(x, y + 12)) continue;
      const float d = std::hypot(float(x) - cx, float(y) - cy);
      if (d < best) best = d, e.start = {float(x) + 0.5f, float(y) + 0.5f};
    }
  return e;
}

// The screen point over picture pixel (x, y) of the surface's element (its pivot at the bottom-left).
engine::Vec2 ScreenOfPixel(const engine::SceneObject& element, float x, float y) {
  const engine::UiRect& r = element.Rect();
  const engine::Vec2 size = r.Size();
  const float k = size.x / float(painting::PaintingByShader::Size);
  // Subtracting the pivot's share of the size turns corner-based pixels into local coordinates:
  // with a pivot of 0.5, pixel column 0 lies half a width left of the pivot. One scale, from the
  // width, serves both axes.
  return r.LocalToScreen({x * k - r.pivot.x * size.x, y * k - r.pivot.y * size.y});
}

}  // namespace zone_solver_parts

int ZonePaintingSolver::Game() const { return shell::Painting; }

engine::Routine ZonePaintingSolver::Solve(DemoPointer& pointer, std::string& stuck) {
  using namespace zone_solver_parts;
  engine::Ref<painting::ZonePaintingLevel> level =
      engine::Engine::Current().FindObjectOfType<painting::ZonePaintingLevel>();
  engine::Ref<painting::PaintingByShader> surface = level ? level->surface : engine::Ref<painting::PaintingByShader>{};
  engine::Ref<painting::ColorContainer> palette = level ? level->palette : engine::Ref<painting::ColorContainer>{};
  if (!surface || !palette) {
    stuck = "no magic-colouring surface with its palette";
    co_return;
  }
  // The zones are known and the palette is in (Next shows once it has come in).
  std::function<bool()> ready = [&] {
    // Two items are the least that leave a colour beside the last one, and they keep the divisor
    // in the colour choice below from being zero.
    return surface && surface->StartedChecking() && palette && palette->colorItems.size() >= 2 && surface->nextBtn &&
           surface->nextBtn->ActiveInHierarchy();
  };
  co_await WaitUntilOr(ready, kZoneReadyTimeout);
  // The wait does not tell whether it succeeded or ran out, so the condition is asked once more.
  // This also guards the use of surface that follows.
  if (!ready() || surface->Zones().Count() == 0) {
    stuck = "the magic-colouring picture never became ready to paint";
    co_return;
  }
  // A copy, so the loop keeps its zones even if the surface disappears during an await.
  const painting::DetectedZones zones = surface->Zones();
  engine::Ref<engine::SceneObject> element = &surface->Owner();
  constexpr int side = painting::PaintingByShader::Size;

  for (std::size_t z = 0; z < zones.positions.size() && surface && !surface->LevelCompleted(); ++z) {
    if (zones.positions[z].empty() || !palette || !element) continue;
    // With five items, zones 0 to 3 take colours 0 to 3 and zone 4 starts again at 0.
    const std::size_t colour = z % (palette->colorItems.size() - 1);  // never the eraser (last)
    if (palette->colorItems[colour]) co_await pointer.Tap(DemoPointer::CenterOf(palette->colorItems[colour]->Owner()));
    if (!element) break;
    if (!surface->ZoneMap()) break;
    const ZoneExtent e = ExtentOf(zones.positions[z], *surface->ZoneMap(), engine::ToColor32(zones.colours[z]));
    engine::Vec2 at = e.start;
    pointer.Press(ScreenOfPixel(*element, at.x, at.y));
    co_await engine::NextFrame();
    bool leftToRight = true;
    // For rows 100 to 185 the finger runs at 113, 153 and 193, the last pulled back to 185.
    // Letting y pass the end by a third of a step gives even a one-pixel zone a row and leaves
    // fewer than 27 pixels beyond the last one.
    for (int y = e.minY + kZoneRowStep / 3; y <= e.maxY + kZoneRowStep / 3 && element; y += kZoneRowStep) {
      const float row = float(std::min(y, e.maxY));
      const float left = float(std::max(0, e.minX - kZoneExcursion)), right = float(std::min(side - 1, e.maxX + kZoneExcursion));
      // The first target brings the finger to the near end of the row, the second takes it across.
      // As the direction flips per row, the next row begins on the side where this one ended.
      for (engine::Vec2 target : {engine::Vec2{leftToRight ? left : right, row}, engine::Vec2{leftToRight ? right : left, row}}) {
        const float dx = target.x - at.x, dy = target.y - at.y;
        // At least one frame, which also keeps the division below from being by zero when the
        // finger is already there. Rounding down makes steps slightly longer: 120 pixels take 2
        // frames of 60.
        const int frames = std::max(1, int(std::hypot(dx, dy) / kZonePixelsPerFrame));
        for (int f = 1; f <= frames && element; ++f) {
          const float t = float(f) / float(frames);
          // Converted anew every frame, so the stroke stays on the picture if the element moves or
          // is resized meanwhile.
          pointer.MoveTo(ScreenOfPixel(*element, at.x + dx * t, at.y + dy * t));
          co_await engine::NextFrame();
        }
        at = target;
      }
      leftToRight = !leftToRight;
    }
    // The loops above end rather than return when the element goes, so the finger is lifted in
    // that case too.
    pointer.Release();
    co_await engine::NextFrame();
  }
  // A vanished surface also ends the wait, instead of letting it run to the limit; the test below
  // then tells the two outcomes apart.
  std::function<bool()> evened = [&] { return !surface || surface->PresentationDone(); };
  co_await WaitUntilOr(evened, kZoneCompletionTimeout);
  if (!surface || !surface->PresentationDone()) {
    stuck = surface ? "the magic-colouring picture never counted as coloured (" + std::to_string(surface->ChecksStarted()) +
                          " checks, the last found " + std::to_string(surface->LastCheck().completedZones) + " of " +
                          std::to_string(surface->Zones().Count()) + " zones coloured and " +
                          std::to_string(surface->LastCheck().whitePixels) + " of " +
                          std::to_string(surface->Zones().allPixels) + " zone pixels white)"
                    : "the magic-colouring surface went away";
    co_return;
  }
  engine::Log::Info("Demo: the magic-colouring picture is evened out");
  co_await engine::Wait(1.0f);
}

// Looks the level up afresh, as Solve keeps its references in its own frame. Solve has by then
// waited for the button to be active, so only its existence is tested here.
engine::Routine ZonePaintingSolver::MoveOn(DemoPointer& pointer, std::string& stuck) {
  engine::Ref<painting::ZonePaintingLevel> level =
      engine::Engine::Current().FindObjectOfType<painting::ZonePaintingLevel>();
  engine::Ref<painting::PaintingByShader> surface = level ? level->surface : engine::Ref<painting::PaintingByShader>{};
  if (!surface || !surface->nextBtn) {
    stuck = "no Next button";
    co_return;
  }
  co_await pointer.Tap(DemoPointer::CenterOf(*surface->nextBtn));
}

}  // namespace demo
