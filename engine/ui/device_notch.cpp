/*
 * Builds the notch as one convex polygon in screen pixels and fills it black as a triangle fan.
 * The shape is laid out in edge coordinates first and mapped to the chosen side last, so its
 * rounded corners are worked out only once. Draw asks Screen for the device, safe area and size on
 * each call and keeps nothing in between.
 */
#include "engine/ui/device_notch.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/gfx/renderer.h"
#include "engine/gfx/ui_mesh.h"

namespace engine {

std::vector<Vec2> DeviceNotch::Outline(const DeviceProfile& device, Rect safeArea, Vec2 screen) {
  if (device.notchDepth <= 0 || device.notchLength <= 0 || screen.x <= 0 || screen.y <= 0) return {};
  const float left = safeArea.x, right = screen.x - safeArea.x - safeArea.width;
  const float top = screen.y - safeArea.y - safeArea.height;
  enum class Side { Left, Right, Top } side = Side::Top;
  float inset = top;
  if (screen.x >= screen.y) {
    side = left >= right ? Side::Left : Side::Right;
    inset = std::max(left, right);
  }
  if (inset < 1) return {};
  const float depth = inset * device.notchDepth;
  const float half = std::min(screen.x, screen.y) * device.notchLength / 2;
  // The factor keeps the radius below half the depth and half the half-length, so the two arcs
  // can't meet: depth 60 and half 100 give 27.
  const float radius = std::min(depth, half) * 0.45f;
  // Along the edge (u) and in from it (v); the outer side reaches past the edge so no seam shows.
  std::vector<Vec2> uv = {{-half, -1}, {half, -1}};
  constexpr int kArcSteps = 8;
  for (int i = 0; i <= kArcSteps; ++i) {
    const float a = float(i) / kArcSteps * std::numbers::pi_v<float> / 2;
    uv.push_back({half - radius + radius * std::cos(a), depth - radius + radius * std::sin(a)});
  }
  for (int i = 0; i <= kArcSteps; ++i) {
    const float a = std::numbers::pi_v<float> / 2 + float(i) / kArcSteps * std::numbers::pi_v<float> / 2;
    uv.push_back({-half + radius + radius * std::cos(a), depth - radius + radius * std::sin(a)});
  }
  std::vector<Vec2> out;
  out.reserve(uv.size());
  for (Vec2 p : uv) {
    // Each mapping mirrors the shape exactly once, so the points run round the outline in the same
    // direction on all three sides.
    switch (side) {
      case Side::Left: out.push_back({p.y, screen.y / 2 + p.x}); break;
      case Side::Right: out.push_back({screen.x - p.y, screen.y / 2 - p.x}); break;
      case Side::Top: out.push_back({screen.x / 2 + p.x, screen.y - p.y}); break;
    }
  }
  return out;
}

void DeviceNotch::Draw(Renderer& renderer) {
  const DeviceProfile* device = Screen::SimulatedDevice();
  if (!device) return;
  const std::vector<Vec2> outline = Outline(*device, Screen::SafeArea(), Screen::Size());
  if (outline.empty()) return;
  // A fan from the middle: the outline is convex.
  UiMesh mesh;
  Vec2 middle{};
  for (Vec2 p : outline) middle = {middle.x + p.x / float(outline.size()), middle.y + p.y / float(outline.size())};
  const Color black{0, 0, 0, 1};
  mesh.vertices.push_back({middle, black, {}});
  for (Vec2 p : outline) mesh.vertices.push_back({p, black, {}});
  const int n = int(outline.size());
  // The modulo closes the fan: with 20 outline points the last triangle is 0, 20, 1.
  for (int i = 0; i < n; ++i) mesh.indices.insert(mesh.indices.end(), {0, 1 + i, 1 + (i + 1) % n});
  renderer.Draw(mesh, Affine{}, Color::White());
}

}  // namespace engine
