/*
 * Grows a mesh by four vertices and two triangles per quad.
 */
#include "engine/gfx/ui_mesh.h"

namespace engine {

void UiMesh::AddQuad(const Rect& local, const Rect& uv, Color c) {
  // Read before the pushes: after one quad base is 4, giving triangles 4, 5, 6 and 4, 6, 7.
  int base = int(vertices.size());
  vertices.push_back({{local.x, local.y}, c, {uv.x, uv.y}});
  vertices.push_back({{local.x, local.y + local.height}, c, {uv.x, uv.y + uv.height}});
  vertices.push_back({{local.x + local.width, local.y + local.height}, c, {uv.x + uv.width, uv.y + uv.height}});
  vertices.push_back({{local.x + local.width, local.y}, c, {uv.x + uv.width, uv.y}});
  indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

}  // namespace engine
