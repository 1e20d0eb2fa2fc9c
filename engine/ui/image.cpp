/*
 * Turns a sprite into textured quads in the object's local space and tests the pointer against the
 * sprite's alpha. PopulateMesh and HitTest both start from DrawnRect, so a picture kept in
 * proportion is hit where it is drawn. Filling crops the rectangle and its texture area together,
 * and slicing cuts both into a three by three grid.
 */
#include "engine/ui/image.h"

#include <cmath>

#include "engine/core/ui_rect.h"

namespace engine {

void Image::SetNativeSize() {
  if (!sprite) return;
  UiRect& r = Rect();
  r.anchorMax = r.anchorMin;
  r.sizeDelta = sprite->Size();
}

engine::Rect Image::DrawnRect() const {
  engine::Rect r = Rect().LocalRect();
  if (!preserveAspect || !sprite || sprite->rect.width <= 0 || sprite->rect.height <= 0 || r.width <= 0 ||
      r.height <= 0)
    return r;
  // Keep the sprite's proportions inside the rectangle, sliding it towards the pivot.
  const float spriteRatio = sprite->rect.width / sprite->rect.height, rectRatio = r.width / r.height;
  const Vec2 pivot = Rect().pivot;
  // A square sprite in a 200 by 100 rectangle becomes 100 wide; with the pivot at 0.5 it moves 50
  // to the right, which centres it.
  if (rectRatio > spriteRatio) {
    float w = r.height * spriteRatio;
    r.x += (r.width - w) * pivot.x;
    r.width = w;
  } else {
    float h = r.width / spriteRatio;
    r.y += (r.height - h) * pivot.y;
    r.height = h;
  }
  return r;
}

void Image::PopulateMesh(std::vector<UiMesh>& out) const {
  engine::Rect local = DrawnRect();
  engine::Rect uv{0, 0, 1, 1};
  UiMesh mesh;
  // Without a texture the mesh stays untextured, and the quad shows as a plain area.
  if (sprite && sprite->texture) {
    const float tw = float(sprite->texture->Width()), th = float(sprite->texture->Height());
    uv = {sprite->rect.x / tw, sprite->rect.y / th, sprite->rect.width / tw, sprite->rect.height / th};
    mesh.texture = sprite->texture;
  }
  if (type == Type::Filled) {
    const float f = Clamp01(fillAmount);
    if (f <= 0) return;
    if (fillMethod == FillMethod::Horizontal) {
      // Origin 1 keeps the far end, so the start moves before the width shrinks: width 200 at 0.25
      // moves by 150 and keeps 50. The texture area follows, so the picture is cropped, not
      // squeezed.
      if (fillOrigin == 1) local.x += local.width * (1 - f), uv.x += uv.width * (1 - f);
      local.width *= f;
      uv.width *= f;
    } else {
      if (fillOrigin == 1) local.y += local.height * (1 - f), uv.y += uv.height * (1 - f);
      local.height *= f;
      uv.height *= f;
    }
  }
  if (type == Type::Sliced && sprite && sprite->texture) {
    AddSlices(mesh, local, uv);
  } else {
    mesh.AddQuad(local, uv, Color::White());
  }
  out.push_back(std::move(mesh));
}

void Image::AddSlices(UiMesh& mesh, const engine::Rect& local, const engine::Rect& uv) const {
  const Sprite::Border& b = sprite->border;
  // A multiplier of 2 draws the borders at half size; zero or less counts as 1.
  const float k = pixelsPerUnitMultiplier > 0 ? 1 / pixelsPerUnitMultiplier : 1;
  // A rectangle smaller than the two borders shrinks them in proportion, so they still meet.
  float left = b.left * k, right = b.right * k, bottom = b.bottom * k, top = b.top * k;
  if (left + right > local.width && left + right > 0) {
    const float f = local.width / (left + right);
    left *= f, right *= f;
  }
  if (bottom + top > local.height && bottom + top > 0) {
    const float f = local.height / (bottom + top);
    bottom *= f, top *= f;
  }
  const float xs[4] = {local.x, local.x + left, local.x + local.width - right, local.x + local.width};
  const float ys[4] = {local.y, local.y + bottom, local.y + local.height - top, local.y + local.height};
  const float pw = sprite->rect.width, ph = sprite->rect.height;
  // The texture cuts use the unscaled borders, so the corners show their whole picture even when
  // drawn smaller.
  const float us[4] = {uv.x, uv.x + uv.width * (pw > 0 ? b.left / pw : 0), uv.x + uv.width * (pw > 0 ? 1 - b.right / pw : 1),
                       uv.x + uv.width};
  const float vs[4] = {uv.y, uv.y + uv.height * (ph > 0 ? b.bottom / ph : 0),
                       uv.y + uv.height * (ph > 0 ? 1 - b.top / ph : 1), uv.y + uv.height};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      const engine::Rect cell{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
      // A border of zero leaves empty cells; with no borders at all only the middle quad remains.
      if (cell.width <= 0 || cell.height <= 0) continue;
      mesh.AddQuad(cell, {us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]}, Color::White());
    }
}

bool Image::HitTest(Vec2 local) const {
  if (alphaHitTestMinimumThreshold <= 0 || !sprite || !sprite->texture) return true;
  engine::Rect r = DrawnRect();
  if (r.width <= 0 || r.height <= 0 || !r.Contains(local)) return false;
  const float u = (local.x - r.x) / r.width, v = (local.y - r.y) / r.height;
  int px = int(std::floor(sprite->rect.x + u * sprite->rect.width));
  int py = int(std::floor(sprite->rect.y + v * sprite->rect.height));
  // At the far edge u can be 1, which would read one pixel past the sprite: x 32 and width 64 give
  // 96, held back to 95.
  px = std::min(px, int(sprite->rect.x + sprite->rect.width) - 1);
  py = std::min(py, int(sprite->rect.y + sprite->rect.height) - 1);
  return sprite->texture->AlphaAt(px, py) / 255.0f >= alphaHitTestMinimumThreshold;
}

}  // namespace engine
