// Headless scene rendering: what the geometry says is where the pixels are. Each part of the scene is
// built by one function that returns its pixel checks, so the parts are tested alone and all together
// in one picture (saved as <build>/test-screenshots/scene_render.png).
#include <gtest/gtest.h>

#include <functional>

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
  using Checks = std::function<void()>;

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

  /// Pixels in [x0, x1) x [y0, y1) brighter than mid grey: the white text on the dark background.
  int Ink(int x0, int y0, int x1, int y1) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += Pixel(x, y).r > 150 ? 1 : 0;
    return n;
  }

  /// Left column: a square turned by 45 degrees, a two-colour texture scaled by 2, the texture tinted.
  Checks TransformedImages() {
    Image& turned = Box(canvas, {200, 180}, {200, 200}, kRed);
    turned.Rect().localEulerAngles = {0, 0, 45};
    auto texture = std::make_shared<engine::Texture>(4, 4, Color32{0, 255, 0, 255});
    for (int x = 0; x < 4; ++x)
      for (int y = 2; y < 4; ++y) texture->SetPixel(x, y, kBlue);
    texture->filter = engine::FilterMode::Point;
    texture->Apply();
    Image& scaled = Box(canvas, {200, 520}, {100, 100}, kWhite);
    scaled.sprite = engine::Sprite::FromTexture(texture);
    scaled.Rect().localScale = {2, 2, 1};
    Image& tinted = Box(canvas, {200, 850}, {100, 100}, kWhite);
    tinted.sprite = scaled.sprite;
    tinted.color = {1, 0.5f, 1, 1};
    return [this] {
      EXPECT_TRUE(Near(Pixel(200, 180), kRed));
      EXPECT_TRUE(Near(Pixel(200, 180 + 135), kRed)) << "the turned square's top corner reaches 141 px up";
      EXPECT_TRUE(Near(Pixel(200 + 90, 180 + 90), kBackground)) << "the unturned corner must be empty";
      EXPECT_TRUE(Near(Pixel(200, 520 - 90), kGreen)) << "scaled by 2, the lower half reaches 100 px down";
      EXPECT_TRUE(Near(Pixel(200, 520 + 90), kBlue)) << "the texture's top rows are drawn at the top";
      EXPECT_TRUE(Near(Pixel(200 + 110, 520), kBackground));
      EXPECT_TRUE(Near(Pixel(200, 830), Color32{0, 128, 0, 255}));
      EXPECT_TRUE(Near(Pixel(200, 870), kBlue));
    };
  }

  /// A half-transparent CanvasGroup over a white box.
  Checks FadedGroup() {
    SceneObject& group = canvas.CreateChild("Group");
    group.Rect().Stretch();
    group.AddComponent<engine::CanvasGroup>().alpha = 0.5f;
    Box(group, {600, 480}, {100, 100}, kWhite);
    // Straight alpha over the background: 20 + (255 - 20) / 2.
    return [this] { EXPECT_TRUE(Near(Pixel(600, 480), Color32{138, 138, 138, 255})); };
  }

  /// Four cells in a grid of 340 x 300 units from (420, 620): three fit in a row.
  Checks Grid() {
    SceneObject& gridObject = canvas.CreateChild("Grid");
    gridObject.Rect().anchorMin = gridObject.Rect().anchorMax = {0, 0};
    gridObject.Rect().pivot = {0, 0};
    gridObject.Rect().anchoredPosition = {420, 620};
    gridObject.Rect().sizeDelta = {340, 300};
    auto& grid = gridObject.AddComponent<engine::GridLayoutGroup>();
    grid.cellSize = {100, 100};
    grid.spacing = {20, 20};
    for (const Color32& c : {kRed, kGreen, kBlue, kWhite}) Box(gridObject, {}, {10, 10}, c);
    return [this] {
      EXPECT_TRUE(Near(Pixel(470, 870), kRed));
      EXPECT_TRUE(Near(Pixel(590, 870), kGreen));
      EXPECT_TRUE(Near(Pixel(710, 870), kBlue));
      EXPECT_TRUE(Near(Pixel(470, 750), kWhite)) << "the fourth cell starts the second row";
      EXPECT_TRUE(Near(Pixel(590, 750), kBackground));
      EXPECT_TRUE(Near(Pixel(530, 870), kBackground)) << "the spacing stays empty";
    };
  }

  /// A 400 x 200 masked paged view at (600, 250) showing the second of three pages.
  Checks ScrollView() {
    SceneObject& view = canvas.CreateChild("View");
    view.Rect().anchorMin = view.Rect().anchorMax = {0, 0};
    view.Rect().anchoredPosition = {600, 250};
    view.Rect().sizeDelta = {400, 200};
    view.AddComponent<engine::RectMask>();
    SceneObject& content = view.CreateChild("Content");
    auto& pages = view.AddComponent<engine::PagedScrollView>();
    pages.content = &content;
    for (const Color32& c : {kRed, kGreen, kBlue}) content.CreateChild("Page").AddComponent<Image>().color = engine::ToColor(c);
    pages.GoToPage(1, false);
    return [this, &pages] {
      EXPECT_EQ(pages.CurrentPage(), 1);
      EXPECT_TRUE(Near(Pixel(600, 250), kGreen));
      EXPECT_TRUE(Near(Pixel(600 + 195, 250), kGreen));
      EXPECT_TRUE(Near(Pixel(600 + 210, 250), kBackground)) << "the next page lies outside the mask";
      EXPECT_TRUE(Near(Pixel(600 - 210, 250), kBackground)) << "the previous page lies outside the mask";
    };
  }

  /// Latin (left-aligned), Arabic and Hebrew (right-aligned, right to left) in 800 x 120 boxes at x 1400.
  Checks Labels() {
    struct Case {
      const char* text;
      float y;
      engine::TextAlignment alignment;
    } cases[] = {
        {"Hello, Playroom!", 900, engine::TextAlignment::MiddleLeft},
        {"مرحبا بالعالم", 600, engine::TextAlignment::MiddleRight},
        {"שלום עולם 123", 300, engine::TextAlignment::MiddleRight},
    };
    std::vector<engine::Label*> labels;
    for (const Case& c : cases) {
      SceneObject& o = canvas.CreateChild("Label");
      o.Rect().anchorMin = o.Rect().anchorMax = {0, 0};
      o.Rect().anchoredPosition = {1400, c.y};
      o.Rect().sizeDelta = {800, 120};
      auto& label = o.AddComponent<engine::Label>();
      label.text = c.text;
      label.fontSize = 64;
      label.alignment = c.alignment;
      label.rightToLeft = c.alignment == engine::TextAlignment::MiddleRight;
      labels.push_back(&label);
    }
    return [this, labels] {
      // Ink inside each box; the left-aligned one keeps to its left, the right-aligned ones to their right.
      EXPECT_GT(Ink(1000, 840, 1400, 960), 500);
      EXPECT_EQ(Ink(1500, 840, 1800, 960), 0);
      for (int y : {600, 300}) {
        EXPECT_GT(Ink(1400, y - 60, 1800, y + 60), 500) << y;
        EXPECT_EQ(Ink(1000, y - 60, 1150, y + 60), 0) << y;
      }
      EXPECT_EQ(Ink(1000, 400, 1920, 500), 0) << "nothing between the labels";
      EXPECT_EQ(Ink(1820, 0, 1920, 1080), 0) << "nothing right of the boxes";

      // Visual order: Hebrew reads right to left (its first letter drawn last), the number keeps its order.
      ASSERT_EQ(labels[2]->DrawnLines().size(), 1u);
      EXPECT_EQ(labels[2]->DrawnLines()[0], "123 םלוע םולש");
      // Arabic letters are joined: the line is drawn from presentation forms (U+FE70..U+FEFF).
      ASSERT_EQ(labels[1]->DrawnLines().size(), 1u);
      std::u32string arabic = engine::TextLayout::DecodeUtf8(labels[1]->DrawnLines()[0]);
      EXPECT_TRUE(std::all_of(arabic.begin(), arabic.end(),
                              [](char32_t c) { return c == U' ' || (c >= 0xFE70 && c <= 0xFEFF); }));
    };
  }

  void DrawAndCheck(std::initializer_list<Checks> checks) {
    Step();
    Capture();
    for (const Checks& c : checks) c();
  }

  SceneObject& canvas;
};

TEST_F(SceneRenderTest, RotatedScaledAndTintedImagesLandWhereTheirCornersAre) { DrawAndCheck({TransformedImages()}); }
TEST_F(SceneRenderTest, CanvasGroupAlphaFadesTheWholeSubtree) { DrawAndCheck({FadedGroup()}); }
TEST_F(SceneRenderTest, GridLayoutPlacesCellsRowByRowFromTheTopLeft) { DrawAndCheck({Grid()}); }
TEST_F(SceneRenderTest, MaskedScrollViewShowsOnlyTheCurrentPage) { DrawAndCheck({ScrollView()}); }
TEST_F(SceneRenderTest, LabelsDrawLatinArabicAndHebrewInsideTheirRectangles) { DrawAndCheck({Labels()}); }

TEST_F(SceneRenderTest, EverythingTogetherInOnePicture) {
  DrawAndCheck({TransformedImages(), FadedGroup(), Grid(), ScrollView(), Labels()});
  ui.SaveScreenshot(std::filesystem::path(PLAYROOM_RES_DIR).parent_path() / "test-screenshots" / "scene_render.png");
}

TEST_F(SceneRenderTest, ASubtreeRendersIntoATargetTexture) {
  SceneObject& group = canvas.CreateChild("Picture");
  group.Rect().Stretch();
  Box(group, {450, 500}, {100, 200}, kRed);
  Box(group, {550, 500}, {100, 200}, kGreen);
  Box(canvas, {500, 500}, {50, 50}, kBlue);  // outside the subtree: not drawn into the target
  Step();
  engine::RenderTarget target(50, 100);
  ASSERT_TRUE(ui.RenderInto(group, target, {400, 400, 200, 200}));
  const auto& t = *target.GetTexture();
  EXPECT_TRUE(Near(t.GetPixel(10, 50), kRed));
  EXPECT_TRUE(Near(t.GetPixel(40, 50), kGreen));
  EXPECT_TRUE(Near(t.GetPixel(25, 90), kRed) || Near(t.GetPixel(25, 90), kGreen));
  EXPECT_EQ(t.GetPixel(10, 50).a, 255);
  Capture();
  EXPECT_TRUE(Near(Pixel(500, 500), kBlue)) << "the screen is drawn as before";
}

TEST_F(SceneRenderTest, FilledAndAspectKeepingImagesDrawOnlyTheirShare) {
  auto texture = std::make_shared<engine::Texture>(20, 10, kWhite);  // 2 : 1
  texture->Apply();
  auto sprite = engine::Sprite::FromTexture(texture);
  Image& half = Box(canvas, {300, 300}, {200, 100}, kRed);
  half.sprite = sprite;
  half.type = Image::Type::Filled;
  half.fillAmount = 0.5f;
  Image& fromTop = Box(canvas, {700, 300}, {200, 100}, kGreen);
  fromTop.sprite = sprite;
  fromTop.type = Image::Type::Filled;
  fromTop.fillMethod = Image::FillMethod::Vertical;
  fromTop.fillOrigin = 1;
  fromTop.fillAmount = 0.25f;
  Image& kept = Box(canvas, {1200, 500}, {400, 400}, kBlue);  // a 2 : 1 sprite in a square: 400 x 200
  kept.sprite = sprite;
  kept.preserveAspect = true;
  DrawAndCheck({});
  EXPECT_TRUE(Near(Pixel(250, 300), kRed));
  EXPECT_TRUE(Near(Pixel(350, 300), kBackground)) << "the right half is not filled";
  EXPECT_TRUE(Near(Pixel(700, 340), kGreen));
  EXPECT_TRUE(Near(Pixel(700, 310), kBackground)) << "only the top quarter is filled";
  EXPECT_TRUE(Near(Pixel(1200, 590), kBlue));
  EXPECT_TRUE(Near(Pixel(1200, 610), kBackground)) << "proportions kept: 200 tall, centred";
  EXPECT_TRUE(Near(Pixel(1395, 500), kBlue));
}

TEST_F(SceneRenderTest, ChangedRowsOfATextureReachTheScreen) {
  auto texture = std::make_shared<engine::Texture>(4, 4, kWhite);
  texture->filter = engine::FilterMode::Point;
  texture->Apply();
  SceneObject& o = canvas.CreateChild("Canvas picture");
  o.Rect().sizeDelta = {400, 400};  // 100 pixels per texel, centred at (960, 540)
  o.AddComponent<engine::RawImage>().texture = texture;
  DrawAndCheck({});
  for (int x = 0; x < 4; ++x) texture->SetPixel(x, 1, kRed);  // the second row from the bottom
  texture->Apply();
  DrawAndCheck({});
  EXPECT_TRUE(Near(Pixel(960, 540 - 50), kRed)) << "row 1 spans 440..540";
  EXPECT_TRUE(Near(Pixel(960, 540 - 150), kWhite)) << "row 0 is untouched";
  EXPECT_TRUE(Near(Pixel(960, 540 + 50), kWhite)) << "row 2 is untouched";
  texture->SetPixel(3, 3, kBlue);
  texture->Apply();
  DrawAndCheck({});
  EXPECT_TRUE(Near(Pixel(960 + 150, 540 + 150), kBlue)) << "the top-right texel";
  EXPECT_TRUE(Near(Pixel(960, 540 - 50), kRed)) << "earlier rows stay uploaded";
}

TEST_F(SceneRenderTest, BidiRunsKeepTheirOrderInsideOtherText) {
  // Hebrew words and the neutral between them form one right-to-left run inside Latin text.
  EXPECT_EQ(engine::TextLayout::Visual(U"A אב · גד B", false), U"A דג · בא B");
  EXPECT_EQ(engine::TextLayout::Visual(U"אב 12 cd", true), U"cd 12 בא");
}

TEST_F(SceneRenderTest, LabelsWrapToTheirWidth) {
  SceneObject& o = canvas.CreateChild("Label");
  o.Rect().sizeDelta = {300, 400};
  auto& label = o.AddComponent<engine::Label>();
  label.text = "one two three four five six";
  label.fontSize = 48;
  DrawAndCheck({});
  const std::size_t lines = label.DrawnLines().size();
  EXPECT_GE(lines, 3u);
  EXPECT_LE(label.TextSize().x, 300);
  const float single = label.TextSize().y;
  label.lineSpacing = 2;
  DrawAndCheck({});
  EXPECT_EQ(label.DrawnLines().size(), lines);
  const float lineHeight = single / float(lines);
  EXPECT_NEAR(label.TextSize().y, lineHeight + 2 * lineHeight * float(lines - 1), 2)
      << "each further line starts two line heights below the one before";
}

TEST_F(SceneRenderTest, AMissingFontIsOneLogLineAndNoText) {
  SceneObject& o = canvas.CreateChild("Label");
  auto& label = o.AddComponent<engine::Label>();
  label.text = "nothing to see";
  static int runs = 0;  // each missing font is reported once per process: a new name for every run
  label.font = "NoSuchFont-" + std::to_string(runs++) + ".ttf";
  DrawAndCheck({});
  Step();
  Capture();
  EXPECT_TRUE(label.DrawnLines().empty());
  EXPECT_EQ(log.Count("no font found", engine::LogLevel::Error), 1);
}

}  // namespace
