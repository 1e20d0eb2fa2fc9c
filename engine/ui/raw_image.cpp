/*
 * Emits one white quad over the local rectangle, showing the uvRect part of the texture.
 */
#include "engine/ui/raw_image.h"

#include "engine/core/ui_rect.h"

namespace engine {

void RawImage::PopulateMesh(std::vector<UiMesh>& out) const {
  UiMesh mesh;
  mesh.texture = texture;
  mesh.AddQuad(Rect().LocalRect(), uvRect, Color::White());
  out.push_back(std::move(mesh));
}

}  // namespace engine
