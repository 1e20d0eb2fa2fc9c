// The rays drawn from their top-left quarter: each point of the rectangle shows the whole symmetric
// picture's texel, in one draw, and the baked quarter is the burst's corner with its centre at the corner.
#include "game/celebration/mirrored_image.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/gfx/sprite.h"
#include "engine/platform/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "game/content/content_loaders.h"
#include "tests/support/ui_fixture.h"

namespace {

using engine::Color32;

class MirroredImageTest : public testing_support::UiFixture {
 protected:
  MirroredImageTest() {
    canvas = &scene.CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    canvas->Rect().Stretch();
  }
  engine::SceneObject* canvas = nullptr;
};

TEST_F(MirroredImageTest, EveryPointOfTheRectangleShowsTheWholePicturesTexelFromTheQuarter) {
  constexpr int kQuarter = 24;
  auto quarter = std::make_shared<engine::Texture>(kQuarter, kQuarter);
  auto whole = std::make_shared<engine::Texture>(2 * kQuarter, 2 * kQuarter);
  for (int y = 0; y < kQuarter; ++y)
    for (int x = 0; x < kQuarter; ++x) {
      const Color32 c{std::uint8_t(10 * x), std::uint8_t(10 * y), std::uint8_t(7 * (x + y)), std::uint8_t(255 - 9 * x)};
      quarter->SetPixel(x, y, c);
      // The quarter is the top-left one: its bottom row and right column touch the centre.
      const int wx = x, wy = kQuarter + y, far = 2 * kQuarter - 1;
      for (const auto& [px, py] : {std::pair{wx, wy}, std::pair{far - wx, wy}, std::pair{wx, far - wy}, std::pair{far - wx, far - wy}})
        whole->SetPixel(px, py, c);
    }
  // A sprite on part of a larger sheet, in a rectangle off its pivot, as layouts place them.
  auto sheet = std::make_shared<engine::Texture>(kQuarter + 8, kQuarter + 4);
  for (int y = 0; y < kQuarter; ++y)
    for (int x = 0; x < kQuarter; ++x) sheet->SetPixel(x + 5, y + 3, quarter->GetPixel(x, y));
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->texture = sheet;
  sprite->rect = {5, 3, kQuarter, kQuarter};
  engine::SceneObject& o = canvas->CreateChild("Rays");
  o.Rect().sizeDelta = {480, 360};
  o.Rect().pivot = {0.3f, 0.6f};
  auto& rays = celebration::MirroredImage::Add(o, sprite, {1, 1, 1, 0.6f});
  EXPECT_FALSE(rays.raycastTarget);

  std::vector<engine::UiMesh> meshes;
  rays.PopulateMesh(meshes);
  ASSERT_EQ(meshes.size(), 1u) << "one draw";
  const engine::UiMesh& mesh = meshes[0];
  ASSERT_EQ(mesh.texture, sheet);
  const engine::Rect local = o.Rect().LocalRect();
  int checked = 0;
  // Sampled at every texel of every quad (the mapping is affine there): the quarter's texel at the mesh's
  // uv is the whole picture's texel at the same place of the rectangle.
  for (std::size_t q = 0; q + 3 < mesh.vertices.size(); q += 4) {
    const engine::UiVertex &bl = mesh.vertices[q], &tl = mesh.vertices[q + 1], &tr = mesh.vertices[q + 2];
    for (int i = 0; i < kQuarter; ++i)
      for (int j = 0; j < kQuarter; ++j) {
        const float s = (float(i) + 0.37f) / kQuarter, t = (float(j) + 0.61f) / kQuarter;  // off the texel edges
        const engine::Vec2 at{bl.position.x + s * (tr.position.x - bl.position.x), bl.position.y + t * (tl.position.y - bl.position.y)};
        const engine::Vec2 uv{bl.uv.x + s * (tr.uv.x - bl.uv.x), bl.uv.y + t * (tl.uv.y - bl.uv.y)};
        const Color32 shown = sheet->GetPixel(int(uv.x * float(sheet->Width())), int(uv.y * float(sheet->Height())));
        const Color32 expected = whole->GetPixel(int((at.x - local.x) / local.width * float(whole->Width())),
                                                 int((at.y - local.y) / local.height * float(whole->Height())));
        ASSERT_EQ(shown, expected) << "quad " << q / 4 << " at " << at.x << ", " << at.y;
        ++checked;
      }
  }
  EXPECT_EQ(checked, 4 * kQuarter * kQuarter);
  // The quads tile the rectangle exactly: no gap, no overlap at the middle lines.
  float area = 0;
  for (std::size_t q = 0; q + 3 < mesh.vertices.size(); q += 4)
    area += (mesh.vertices[q + 2].position.x - mesh.vertices[q].position.x) *
            (mesh.vertices[q + 1].position.y - mesh.vertices[q].position.y);
  EXPECT_FLOAT_EQ(area, local.width * local.height);
}

TEST_F(MirroredImageTest, TheBakedRaysQuarterIsTheBurstsTopLeftWithItsCentreAtTheCorner) {
  content::ContentLoaders::Register();
  auto rays = engine::Resources::Load<engine::Sprite>("UI/complete_rays_quarter");
  ASSERT_TRUE(rays && rays->texture);
  const engine::Texture& t = *rays->texture;
  EXPECT_EQ(t.Width(), 800);
  EXPECT_EQ(t.Height(), 800);
  // The burst's bright middle sits at the quarter's bottom-right corner, its faded rim at the far corner.
  EXPECT_GT(t.GetPixel(799, 0).a, 200);
  EXPECT_EQ(t.GetPixel(0, 799).a, 0);
}

}  // namespace
