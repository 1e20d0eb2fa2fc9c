// Headless scene rendering: what the geometry says is where the pixels are.
#include <gtest/gtest.h>

#include "engine/gfx/sprite.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/paged_scroll_view.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_mask.h"
#include "tests/support/ui_fixture.h"

namespace {

using engine::Color;
using engine::Color32;
using engine::Image;
using engine::SceneObject;
using engine::Vec2;
using testing_support::Near;

constexpr Color32 kBackground{20, 20, 20, 255};
constexpr Color32 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255};

class SceneRenderTest : public testing_support::UiFixture {
 protected:
  SceneRenderTest() : canvas(scene.CreateObject("Canvas")) {
    canvas.AddComponent<engine::Canvas>();
    ui.clearColor = engine::ToColor(kBackground);
  }

  /// A solid image of `size` whose pivot sits at `center` (canvas units from the bottom-left corner).
  Image& Box(SceneObject& parent, Vec2 center, Vec2 size, Color32 colour, std::string name = "Box") {
    SceneObject& o = parent.CreateChild(std::move(name));
    o.Rect().anchorMin = o.Rect().anchorMax = {0, 0};
    o.Rect().anchoredPosition = center;
    o.Rect().sizeDelta = size;
    Image& image = o.AddComponent<Image>();
    image.color = engine::ToColor(colour);
    return image;
  }

  /// Counts the pixels in [x0, x1) x [y0, y1) darker than the background's mid grey.
  int Ink(int x0, int y0, int x1, int y1) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += Pixel(x, y).r < 100 ? 1 : 0;
    return n;
  }

  SceneObject& canvas;
};

TEST_F(SceneRenderTest, RotatedScaledAndTintedImagesLandWhereTheirCornersAre) {
  // A 200 x 200 square turned by 45 degrees: its centre is red, the corner of the unturned square is not.
  Image& turned = Box(canvas, {300, 300}, {200, 200}, kRed);
  turned.Rect().localEulerAngles = {0, 0, 45};
  // A texture green below and blue above, scaled by 2 and tinted by half-red: the v axis must not flip.
  auto texture = std::make_shared<engine::Texture>(4, 4, Color32{0, 255, 0, 255});
  for (int x = 0; x < 4; ++x)
    for (int y = 2; y < 4; ++y) texture->SetPixel(x, y, Color32{0, 0, 255, 255});
  texture->filter = engine::FilterMode::Point;
  texture->Apply();
  Image& scaled = Box(canvas, {900, 500}, {100, 100}, kWhite);
  scaled.sprite = engine::Sprite::FromTexture(texture);
  scaled.Rect().localScale = {2, 2, 1};
  Image& tinted = Box(canvas, {1500, 500}, {100, 100}, kWhite);
  tinted.sprite = scaled.sprite;
  tinted.color = {1, 0.5f, 1, 1};
  Step();
  Capture();

  EXPECT_TRUE(Near(Pixel(300, 300), kRed));
  EXPECT_TRUE(Near(Pixel(300, 300 + 135), kRed)) << "the turned square's top corner reaches 141 px up";
  EXPECT_TRUE(Near(Pixel(300 + 90, 300 + 90), kBackground)) << "the unturned corner must be empty";
  EXPECT_TRUE(Near(Pixel(900, 500 - 90), kGreen)) << "scaled by 2, the lower half reaches 100 px down";
  EXPECT_TRUE(Near(Pixel(900, 500 + 90), kBlue));
  EXPECT_TRUE(Near(Pixel(900 + 110, 500), kBackground));
  EXPECT_TRUE(Near(Pixel(1500, 480), Color32{0, 128, 0, 255}));
  EXPECT_TRUE(Near(Pixel(1500, 520), Color32{0, 0, 255, 255}));
}

TEST_F(SceneRenderTest, CanvasGroupAlphaFadesTheWholeSubtree) {
  SceneObject& group = canvas.CreateChild("Group");
  group.Rect().Stretch();
  group.AddComponent<engine::CanvasGroup>().alpha = 0.5f;
  Box(group, {200, 200}, {100, 100}, kWhite);
  Step();
  Capture();
  // Straight alpha over the background: 20 + (255 - 20) / 2.
  EXPECT_TRUE(Near(Pixel(200, 200), Color32{138, 138, 138, 255}));
}

TEST_F(SceneRenderTest, GridLayoutPlacesCellsRowByRowFromTheTopLeft) {
  SceneObject& gridObject = canvas.CreateChild("Grid");
  gridObject.Rect().anchorMin = gridObject.Rect().anchorMax = {0, 0};
  gridObject.Rect().pivot = {0, 0};
  gridObject.Rect().anchoredPosition = {100, 600};
  gridObject.Rect().sizeDelta = {340, 300};
  auto& grid = gridObject.AddComponent<engine::GridLayoutGroup>();
  grid.cellSize = {100, 100};
  grid.spacing = {20, 20};
  const Color32 colours[] = {kRed, kGreen, kBlue, kWhite};
  for (const Color32& c : colours) Box(gridObject, {}, {10, 10}, c);
  Step();
  Capture();
  // Three columns fit in 340 units; the fourth cell starts the second row.
  EXPECT_TRUE(Near(Pixel(150, 850), kRed));
  EXPECT_TRUE(Near(Pixel(270, 850), kGreen));
  EXPECT_TRUE(Near(Pixel(390, 850), kBlue));
  EXPECT_TRUE(Near(Pixel(150, 730), kWhite));
  EXPECT_TRUE(Near(Pixel(270, 730), kBackground));
  EXPECT_TRUE(Near(Pixel(210, 850), kBackground)) << "the spacing stays empty";
}

TEST_F(SceneRenderTest, MaskedScrollViewShowsOnlyTheCurrentPage) {
  SceneObject& view = canvas.CreateChild("View");
  view.Rect().anchorMin = view.Rect().anchorMax = {0, 0};
  view.Rect().anchoredPosition = {960, 540};
  view.Rect().sizeDelta = {400, 200};
  view.AddComponent<engine::RectMask>();
  SceneObject& content = view.CreateChild("Content");
  auto& pages = view.AddComponent<engine::PagedScrollView>();
  pages.content = &content;
  const Color32 colours[] = {kRed, kGreen, kBlue};
  for (const Color32& c : colours) {
    SceneObject& page = content.CreateChild("Page");
    page.AddComponent<Image>().color = engine::ToColor(c);
  }
  Step();
  pages.GoToPage(1, false);
  Step();
  Capture();
  EXPECT_EQ(pages.CurrentPage(), 1);
  EXPECT_TRUE(Near(Pixel(960, 540), kGreen));
  EXPECT_TRUE(Near(Pixel(960 + 195, 540), kGreen));
  EXPECT_TRUE(Near(Pixel(960 + 210, 540), kBackground)) << "the next page lies outside the mask";
  EXPECT_TRUE(Near(Pixel(960 - 210, 540), kBackground)) << "the previous page lies outside the mask";
}

TEST_F(SceneRenderTest, LabelsDrawLatinArabicAndHebrewInsideTheirRectangles) {
  ui.clearColor = engine::ToColor(kWhite);
  struct Case {
    const char* text;
    Vec2 center;
    engine::TextAlignment alignment;
    bool rightToLeft;
  } cases[] = {
      {"Hello, Playroom!", {480, 900}, engine::TextAlignment::MiddleLeft, false},
      {"مرحبا بالعالم", {480, 600}, engine::TextAlignment::MiddleRight, true},
      {"שלום עולם 123", {480, 300}, engine::TextAlignment::MiddleRight, true},
  };
  std::vector<engine::Label*> labels;
  for (const Case& c : cases) {
    SceneObject& o = canvas.CreateChild("Label");
    o.Rect().anchorMin = o.Rect().anchorMax = {0, 0};
    o.Rect().anchoredPosition = c.center;
    o.Rect().sizeDelta = {800, 120};
    auto& label = o.AddComponent<engine::Label>();
    label.text = c.text;
    label.fontSize = 64;
    label.color = Color::Black();
    label.alignment = c.alignment;
    label.rightToLeft = c.rightToLeft;
    labels.push_back(&label);
  }
  Step();
  Capture();
  ui.SaveScreenshot(std::filesystem::path(PLAYROOM_RES_DIR).parent_path() / "test-screenshots" / "labels.png");

  // Ink inside each rectangle; the left-aligned one keeps to the left, the right-aligned ones to the right.
  EXPECT_GT(Ink(80, 840, 480, 960), 500);
  EXPECT_EQ(Ink(900, 840, 1400, 960), 0);
  for (int y : {600, 300}) {
    EXPECT_GT(Ink(480, y - 60, 880, y + 60), 500) << y;
    EXPECT_EQ(Ink(60, y - 60, 200, y + 60), 0) << y;
  }
  EXPECT_EQ(Ink(0, 0, 1920, 200), 0) << "nothing drawn outside the labels";
  EXPECT_EQ(Ink(1000, 0, 1920, 1080), 0);

  // Visual order: Hebrew reads right to left (its first letter drawn last), the number keeps its order.
  ASSERT_EQ(labels[2]->DrawnLines().size(), 1u);
  EXPECT_EQ(labels[2]->DrawnLines()[0], "123 םלוע םולש");
  // Hebrew words and the neutral between them form one right-to-left run inside Latin text.
  EXPECT_EQ(engine::TextLayout::Visual(U"A אב · גד B", false), U"A דג · בא B");
  EXPECT_EQ(engine::TextLayout::Visual(U"אב 12 cd", true), U"cd 12 בא");
  // Arabic letters are joined: the line is drawn from presentation forms (U+FE70..U+FEFF).
  ASSERT_EQ(labels[1]->DrawnLines().size(), 1u);
  std::u32string arabic = engine::TextLayout::DecodeUtf8(labels[1]->DrawnLines()[0]);
  EXPECT_TRUE(std::all_of(arabic.begin(), arabic.end(), [](char32_t c) { return c == U' ' || (c >= 0xFE70 && c <= 0xFEFF); }));
}

TEST_F(SceneRenderTest, LabelsWrapToTheirWidth) {
  SceneObject& o = canvas.CreateChild("Label");
  o.Rect().sizeDelta = {300, 400};
  auto& label = o.AddComponent<engine::Label>();
  label.text = "one two three four five six";
  label.fontSize = 48;
  Step();
  Capture();
  EXPECT_GE(label.DrawnLines().size(), 3u);
  EXPECT_LE(label.TextSize().x, 300);
}

}  // namespace
