// The palette: the white eraser first on screen and the colours after it in order, the tap rules (the
// chosen colour again does nothing; white keeps the last colour's size; a new colour shrinks the old
// one and grows itself, with the highlight behind it), the colour reaching both painters, and the grid
// and panel sizes for the screen's shape.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/image.h"
#include "game/audio/sounds_titles.h"
#include "game/painting/color_bg.h"
#include "game/painting/color_container.h"
#include "game/painting/color_item.h"
#include "game/painting/painting_level.h"
#include "tests/game/painting/painting_fixture.h"

namespace {

using engine::Color;
using engine::SceneObject;
using painting::ColorContainer;
using painting::ColorItem;
using namespace painting_tests;

// Stands in for the palette's button prefabs. The image sits on a stretched child, so `item.image`
// points at the swatch and not at the button's own object. Both kinds come back as ColorItem&,
// which is what the two factory callbacks in the fixture must return.
painting::ColorItem& Button(SceneObject& parent, bool white) {
  SceneObject& o = parent.CreateChild(white ? "White" : "Colour");
  o.Rect().sizeDelta = {150, 150};
  SceneObject& art = o.CreateChild("Swatch");
  art.Rect().Stretch();
  auto& image = art.AddComponent<engine::Image>();
  o.AddComponent<engine::Button>();
  // The cast gives both branches the same reference type, so the conditional yields the component
  // itself and not a copy.
  ColorItem& item = white ? static_cast<ColorItem&>(o.AddComponent<painting::TopElement>()) : o.AddComponent<ColorItem>();
  item.image = &image;
  return item;
}

// A palette of six colours wired to a level with two painters, already initialized when each test
// body starts, with nothing tapped yet.
class PaletteTest : public PaintingTest {
 protected:
  PaletteTest() {
    SceneObject& panelObject = scene.CreateObject("Palette");
    panelObject.Rect().anchorMin = panelObject.Rect().anchorMax = {1, 0.5f};
    panelObject.Rect().anchoredPosition = {-200, 0};
    panelObject.Rect().sizeDelta = {340, 870};
    SceneObject& content = panelObject.CreateChild("Content");
    content.Rect().Stretch();
    grid = &content.AddComponent<engine::GridLayoutGroup>();
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 2;
    grid->spacing = {24, 20};
    SceneObject& highlight = content.CreateChild("ColorBg");
    // An anchoredPosition is measured from the anchors, so the later comparison of the highlight's
    // position with a button's depends on this corner.
    highlight.Rect().anchorMin = highlight.Rect().anchorMax = {0, 1};
    colorBg = &highlight.AddComponent<painting::ColorBg>();
    highlight.SetActive(false);

    SceneObject& pageObject = scene.CreateObject("Level");
    level = &pageObject.AddComponent<painting::PaintingLevel>();
    level->_painter = picture.painter;
    level->_bgPainter = background.painter;

    palette = &panelObject.AddComponent<ColorContainer>();
    // The level, highlight, grid and both factories are set before Initialize, which builds the
    // buttons from them.
    palette->_paintingLevel = level;
    palette->colorBg = colorBg;
    palette->layoutGroup = grid;
    palette->itemTemplate = [](SceneObject& p) -> ColorItem& { return Button(p, false); };
    palette->topElement = [](SceneObject& p) -> ColorItem& { return Button(p, true); };
    Step();
    palette->Initialize(colours);
    Step(3);
    // Drops whatever sounded during the setup, so Chimes() counts from the test's own taps.
    starts.clear();
  }
  ColorItem& Item(int k) { return *palette->colorItems[std::size_t(k)]; }
  // White is the last entry of `colorItems` although it is first on screen, so Item(0) to Item(5)
  // match `colours` index for index.
  ColorItem& White() { return *palette->colorItems.back(); }
  int Chimes() const {
    return int(std::count_if(starts.begin(), starts.end(), [](auto& s) { return s.clip == audio::SoundsTitles::ChooseColor; }));
  }

  // Default member initializers run before the constructor body, so this list is ready for
  // Initialize there despite being declared below it. The six colours all differ, so comparing
  // colours is enough to prove the order.
  const std::vector<Color> colours{{1, 0, 0, 1}, {0, 0, 1, 1}, {0, 1, 0, 1}, {1, 1, 0, 1}, {1, 0, 1, 1}, {0, 1, 1, 1}};
  engine::GridLayoutGroup* grid = nullptr;
  painting::ColorBg* colorBg = nullptr;
  painting::PaintingLevel* level = nullptr;
  ColorContainer* palette = nullptr;
};

TEST_F(PaletteTest, SixColoursBuildSevenButtonsWithWhiteFirstOnScreen) {
  ASSERT_EQ(palette->colorItems.size(), 7u);
  EXPECT_NE(dynamic_cast<painting::TopElement*>(&White()), nullptr) << "the white button is last in the list";
  // On screen (grid order: the panel's children) white comes first, then the colours in order.
  std::vector<ColorItem*> onScreen;
  // Walks the grid's children and not `colorItems`, because the two orders differ. The highlight
  // is a child too, but it has no ColorItem and is skipped.
  for (std::size_t i = 0; i < grid->Owner().ChildCount(); ++i)
    if (auto* item = grid->Owner().Child(i).GetComponent<ColorItem>(); item && grid->Owner().Child(i).ActiveSelf())
      onScreen.push_back(item);
  ASSERT_EQ(onScreen.size(), 7u);
  EXPECT_EQ(onScreen[0], &White());
  for (int k = 0; k < 6; ++k) EXPECT_EQ(onScreen[std::size_t(k + 1)]->currentColor, colours[std::size_t(k)]) << k;
  EXPECT_FALSE(palette->Color()) << "nothing is chosen yet";
  EXPECT_FALSE(picture.painter->BrushColor());
  // With two columns, white and Item(0) share the top row and Item(1) and Item(2) the second, so
  // Item(2) is sure to be lower than white.
  EXPECT_GT(White().Rect().anchoredPosition.y, Item(2).Rect().anchoredPosition.y) << "white sits in the top row";
}

TEST_F(PaletteTest, TapRulesScaleAndHighlight) {
  Tap(Item(0).Owner());  // red
  Tap(Item(0).Owner());  // red again: nothing
  EXPECT_EQ(Chimes(), 1);
  ASSERT_TRUE(picture.painter->BrushColor());
  EXPECT_EQ(*picture.painter->BrushColor(), (engine::Color32{255, 0, 0, 255}));
  EXPECT_EQ(*background.painter->BrushColor(), (engine::Color32{255, 0, 0, 255})) << "both painters";
  RunFor(1);
  EXPECT_NEAR(Item(0).Rect().localScale.x, 1.05f, 1e-3);

  Tap(White().Owner());
  EXPECT_EQ(Chimes(), 2);
  EXPECT_TRUE(picture.painter->IsInEraserMode());
  RunFor(1);
  EXPECT_NEAR(Item(0).Rect().localScale.x, 1.05f, 1e-3) << "white leaves red enlarged";
  EXPECT_NEAR(White().Rect().localScale.x, 1, 1e-3) << "and does not grow itself";

  Tap(Item(1).Owner());  // blue
  RunFor(1);
  // Red shrinks only now: the tap on white in between left it enlarged, so the palette must still
  // remember red as the last colour.
  EXPECT_NEAR(Item(0).Rect().localScale.x, 1, 1e-3);
  EXPECT_NEAR(Item(1).Rect().localScale.x, 1.05f, 1e-3);
  EXPECT_TRUE(colorBg->Owner().ActiveSelf());
  EXPECT_EQ(colorBg->Rect().anchoredPosition, Item(1).Rect().anchoredPosition);
  // Siblings are drawn in order, so the index just before blue's puts the highlight behind blue.
  EXPECT_EQ(Item(1).Owner().SiblingIndex() - 1, colorBg->Owner().SiblingIndex()) << "the highlight just behind blue";
  EXPECT_EQ(*picture.painter->BrushColor(), (engine::Color32{0, 0, 255, 255}));
}

TEST_F(PaletteTest, ANewLevelClearsTheChoice) {
  Tap(Item(2).Owner());
  palette->Initialize(colours);
  Step(3);
  EXPECT_FALSE(palette->Color());
  // ActiveColor is static and outlives a palette's buttons, so Initialize has to reset it; all
  // zeros means no choice.
  EXPECT_EQ(ColorItem::ActiveColor, (Color{0, 0, 0, 0}));
  Tap(Item(2).Owner());
  // One chime before the rebuild and one after. Had the choice survived, the second tap would
  // count as a repeat and the total would stay 1.
  EXPECT_EQ(Chimes(), 2) << "the colour chosen before can be chosen again";
}

TEST(PaletteSizes, CellSizeAndPanelScaleFollowTheScreenShape) {
  struct Case {
    int buttons, columns;
    float height, spacing, aspect, size;
  };
  // Seven buttons in two columns take four rows with three gaps. On the wide 2.3 screen only 0.9
  // of the height counts: 540 less 60 of spacing, over 4, gives 120. The 700 and 870 high panels
  // both expect 158, though one has four rows and the other five.
  for (Case c : {Case{7, 2, 700, 20, 16.0f / 9, 158}, Case{7, 2, 500, 20, 16.0f / 9, (500 - 3) / 4.0f},
                 Case{7, 2, 600, 20, 2.3f, (0.9f * 600 - 20 * 3) / 4}, Case{10, 2, 870, 20, 1.5f, 158}})
    EXPECT_NEAR(ColorContainer::CellSize(c.buttons, c.columns, c.height, c.spacing, c.aspect), c.size, 1e-3)
        << c.buttons << " buttons, aspect " << c.aspect;
  EXPECT_FLOAT_EQ(ColorContainer::ScaleForAspect(4.0f / 3, 1), 0.82f);
  EXPECT_FLOAT_EQ(ColorContainer::ScaleForAspect(16.0f / 9, 1), 1);
}

}  // namespace
