#include "game/celebration/mirrored_image.h"

namespace celebration {

MirroredImage& MirroredImage::Add(engine::SceneObject& o, std::shared_ptr<engine::Sprite> quarter, engine::Color color) {
  auto& image = o.AddComponent<MirroredImage>();
  image.quarter = std::move(quarter);
  image.color = color;
  image.raycastTarget = false;
  return image;
}

void MirroredImage::PopulateMesh(std::vector<engine::UiMesh>& out) const {
  if (!quarter || !quarter->texture) return;
  const engine::Texture& t = *quarter->texture;
  const float tw = float(t.Width()), th = float(t.Height());
  const engine::Rect& r = quarter->rect;
  // The quarter's texture coordinates; the centre of the whole picture lies at its bottom-right corner.
  const float u0 = r.x / tw, u1 = (r.x + r.width) / tw, v0 = r.y / th, v1 = (r.y + r.height) / th;
  const engine::Rect local = Rect().LocalRect();
  const float w = local.width / 2, h = local.height / 2, cx = local.x + w, cy = local.y + h;
  engine::UiMesh mesh;
  mesh.texture = quarter->texture;
  const engine::Color white = engine::Color::White();
  mesh.AddQuad({local.x, cy, w, h}, {u0, v0, u1 - u0, v1 - v0}, white);  // top left, as drawn
  mesh.AddQuad({cx, cy, w, h}, {u1, v0, u0 - u1, v1 - v0}, white);       // top right, mirrored across
  mesh.AddQuad({local.x, local.y, w, h}, {u0, v1, u1 - u0, v0 - v1}, white);  // bottom left, upside down
  mesh.AddQuad({cx, local.y, w, h}, {u1, v1, u0 - u1, v0 - v1}, white);       // bottom right, both
  out.push_back(std::move(mesh));
}

}  // namespace celebration
