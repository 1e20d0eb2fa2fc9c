/*
 * Builds the colour palette panel and fits a painting screen's page area around it. The builder
 * makes the panel, its grid and the highlight, then hands the palette component two factories, so
 * swatches come into being only when those are called. The layout step reads the scale already on
 * the panel, so it has to run again whenever that scale changes.
 */
#include "game/scenes/painting_palette.h"

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/grid_layout_group.h"
#include "game/painting/color_bg.h"
#include "game/painting/color_item.h"
#include "game/scenes/layout_blocks.h"

namespace scenes {

namespace painting_palette_parts {

// The picture sits on a child that fills the swatch, and the button and the colour item both point
// at that same image, so press feedback and colouring act on one graphic.
painting::ColorItem& Swatch(engine::SceneObject& parent, bool white) {
  engine::SceneObject& o = parent.CreateChild(white ? "White" : "Colour");
  o.Rect().sizeDelta = {158, 158};
  engine::SceneObject& art = Fill(o, "Swatch");
  auto& image = Picture(art, white ? "eraser_button" : "palette_swatch", true);
  auto& button = o.AddComponent<engine::Button>();
  button.targetGraphic = &image;
  painting::ColorItem& item = white ? static_cast<painting::ColorItem&>(o.AddComponent<painting::TopElement>())
                                    : o.AddComponent<painting::ColorItem>();
  item.image = &image;
  return item;
}

}  // namespace painting_palette_parts

PaintingPalette BuildPaintingPalette(engine::SceneObject& parent, std::string name, engine::Vec2 position) {
  using painting_palette_parts::Swatch;
  engine::SceneObject& panel =
      Place(parent, std::move(name), {1, 0.5f}, position, {kPaintingPaletteWidth, kPaintingPaletteHeight});
  auto& animator = panel.AddComponent<engine::Animator>();
  animator.controllerPath = "Animations/Painting/Palette";
  engine::SceneObject& content = Fill(panel, "Content");
  // Starts transparent and is not raised in this function, so the swatches stay unseen until
  // something else lifts the alpha.
  content.AddComponent<engine::CanvasGroup>().alpha = 0;
  auto& grid = content.AddComponent<engine::GridLayoutGroup>();
  grid.constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
  grid.constraintCount = 2;
  grid.spacing = {30, 24};  // a finger's gap (24) between swatches, also on a palette shrunk to 0.82
  grid.childAlignment = engine::Alignment::MiddleCenter;

  engine::SceneObject& highlight = content.CreateChild("ColorBg");
  highlight.Rect().anchorMin = highlight.Rect().anchorMax = {0, 1};
  Picture(highlight, "palette_highlight");
  auto& highlightAnimator = highlight.AddComponent<engine::Animator>();
  highlightAnimator.controllerPath = "Animations/Painting/Highlight";
  auto& colorBg = highlight.AddComponent<painting::ColorBg>();
  colorBg.animator = &highlightAnimator;
  highlight.SetActive(false);

  auto& palette = panel.AddComponent<painting::ColorContainer>();
  palette.colorBg = &colorBg;
  palette.layoutGroup = &grid;
  palette.animator = &animator;
  // Neither factory captures anything, so both stay valid after this function returns; the parent
  // comes from the caller.
  palette.itemTemplate = [](engine::SceneObject& p) -> painting::ColorItem& { return Swatch(p, false); };
  palette.topElement = [](engine::SceneObject& p) -> painting::ColorItem& { return Swatch(p, true); };
  return {&panel, &palette, &animator};
}

engine::Vec2 LayOutBesidePalette(engine::SceneObject& area, engine::SceneObject& panel, engine::SceneObject* tools,
                                 float toolsWidth) {
  // The palette shrinks on squarer screens (its own rule); the tools column shrinks with it.
  const float s = panel.Rect().localScale.x;
  // Without a tools column its width must not reserve room, whatever the caller passed.
  if (!tools) toolsWidth = 0;
  // The margin stays unscaled while the columns shrink: with 250 wide tools, scale 1 gives 36 +
  // 590 = 626, and 0.82 gives about 520.
  const float side = kPaintingEdge + (kPaintingPaletteWidth + toolsWidth) * s;
  engine::UiRect& room = area.Rect();
  room.sizeDelta = {-(kPaintingBackColumn + side), -2 * kPaintingEdge};
  // Shifts the centre by half the difference of the side margins: for 210 and 626, -208.
  room.anchoredPosition = {(kPaintingBackColumn - side) / 2, 0};
  panel.Rect().anchorMin = panel.Rect().anchorMax = {1, 0.5f};
  panel.Rect().anchoredPosition = {-(kPaintingEdge + kPaintingPaletteWidth * s / 2), 0};
  if (tools) {
    tools->Rect().localScale = {s, s, 1};
    tools->Rect().anchorMin = tools->Rect().anchorMax = {1, 0.5f};
    tools->Rect().anchoredPosition = {-(kPaintingEdge + (kPaintingPaletteWidth + toolsWidth / 2) * s), 0};
  }
  return room.Size();
}

}  // namespace scenes
