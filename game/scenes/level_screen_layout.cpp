#include "game/scenes/level_screen_layout.h"

#include <array>
#include <string>

#include "engine/motion/animator.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/paged_scroll_view.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_mask.h"
#include "game/content/so_levels_container.h"
#include "game/scenes/layout_blocks.h"
#include "game/ui/back_control.h"
#include "game/ui/grid_layout_fitter.h"
#include "game/ui/level_item.h"
#include "game/ui/level_page_scroller.h"
#include "game/ui/points_manager.h"
#include "game/ui/selected_point.h"

namespace scenes {
namespace {

constexpr int kColumns = 4;
constexpr int kRows = 3;
/// Layout units between the rows; the fitter sizes the square cells to the screen's height.
constexpr float kRowSpacing = 30;
/// The number badge and the completion star in the tile's corners (tiles are 200 units).
constexpr engine::Vec2 kTileBadgeSize{88, 58};
/// The badge's rounded ends, which a number keeps clear of.
constexpr float kTileBadgeEnds = 14;
constexpr float kTileStarSize = 56;
/// A painting tile's kind badge in its top-left corner.
constexpr float kTileKindSize = 60;
/// The page dots: their spacing and touch areas, and the row's height above the safe area's foot.
constexpr float kDotSpacing = 120;
constexpr float kDotTouch = 120;
constexpr float kDotRowY = 62;

/// The per-game art in game order (index game - 1: Mixup, Put-in, Jigsaw, Painting).
std::vector<std::shared_ptr<engine::Sprite>> PerGame(const std::array<const char*, 4>& names) {
  std::vector<std::shared_ptr<engine::Sprite>> out;
  for (const char* n : names) out.push_back(UiArt(n));
  return out;
}

ui::LevelItem& BuildTile(engine::SceneObject& grid, int index, const std::vector<std::shared_ptr<engine::Sprite>>& bgs,
                         const std::vector<std::shared_ptr<engine::Sprite>>& kindBadges) {
  engine::SceneObject& tile = grid.CreateChild("Tile" + std::to_string(index + 1));
  tile.Rect().sizeDelta = {200, 200};
  auto& item = tile.AddComponent<ui::LevelItem>();
  item.itemsBg = bgs;
  item.image = &tile.AddComponent<engine::Image>();
  item.image->sprite = bgs[1];
  tile.AddComponent<engine::Button>().targetGraphic = item.image;
  // The picture in the tile's light centre; the number in a badge in the bottom-left corner and the
  // completion star in the top-right one, clear of the subject's feet and wheels.
  engine::SceneObject& icon = Fill(tile, "Icon");
  icon.Rect().anchorMin = {0.21f, 0.24f};
  icon.Rect().anchorMax = {0.81f, 0.84f};
  item.levelIcon = &icon.AddComponent<engine::Image>();
  item.levelIcon->preserveAspect = true;
  item.levelIcon->raycastTarget = false;
  engine::SceneObject& outline = Fill(tile, "PaintingOutline");
  outline.Rect().anchorMin = icon.Rect().anchorMin;
  outline.Rect().anchorMax = icon.Rect().anchorMax;
  item.paintingOutline = &outline.AddComponent<engine::Image>();
  item.paintingOutline->preserveAspect = true;
  item.paintingOutline->raycastTarget = false;
  engine::SceneObject& border = Fill(tile, "Border");
  border.Rect().anchorMin = {0.18f, 0.21f};
  border.Rect().anchorMax = {0.84f, 0.87f};
  item.border = &border.AddComponent<engine::RawImage>();
  item.border->color = {1, 1, 1, 0};
  item.border->raycastTarget = false;
  engine::SceneObject& badge = Fill(tile, "NumberBadge");
  badge.Rect().anchorMin = badge.Rect().anchorMax = {0, 0};
  badge.Rect().anchoredPosition = {kTileBadgeSize.x / 2 - 2, kTileBadgeSize.y / 2};
  badge.Rect().sizeDelta = kTileBadgeSize;
  auto& badgeImage = badge.AddComponent<engine::Image>();
  badgeImage.sprite = UiArt("number_badge");
  badgeImage.raycastTarget = false;
  item.levelText = &Text(Inset(badge, "Number", kTileBadgeEnds, kTileBadgeEnds, 0, 0), std::to_string(index + 1), 40);
  engine::SceneObject& star = Fill(tile, "DoneStar");
  star.Rect().anchorMin = star.Rect().anchorMax = {1, 1};
  star.Rect().anchoredPosition = {-kTileStarSize / 2 - 6, -kTileStarSize / 2 - 6};
  star.Rect().sizeDelta = {kTileStarSize, kTileStarSize};
  item.doneStar = &star.AddComponent<engine::Image>();
  item.doneStar->sprite = UiArt("tile_done_star");
  item.doneStar->raycastTarget = false;
  star.SetActive(false);
  engine::SceneObject& kind = Fill(tile, "KindBadge");
  kind.Rect().anchorMin = kind.Rect().anchorMax = {0, 1};
  kind.Rect().anchoredPosition = {kTileKindSize / 2 + 6, -kTileKindSize / 2 - 6};
  kind.Rect().sizeDelta = {kTileKindSize, kTileKindSize};
  item.kindBadge = &kind.AddComponent<engine::Image>();
  item.kindBadge->raycastTarget = false;
  item.kindBadges = kindBadges;
  kind.SetActive(false);
  auto& animator = tile.AddComponent<engine::Animator>();
  animator.controllerPath = "Animations/Levels/LevelItem";
  item.animator = &animator;
  return item;
}

engine::SceneObject& Arrow(engine::SceneObject& parent, std::string name, bool right, engine::Vec2 anchor,
                           engine::Vec2 position, float size) {
  return ArtButton(parent, std::move(name), right ? "arrow_right" : "arrow_left", anchor, position, {size, size})
      .Owner();
}

}  // namespace

LevelScreenLayout BuildLevelScreen(engine::SceneObject& parent, int pages) {
  engine::SceneObject& root = Fill(parent, "LevelScreen");
  root.SetActive(false);
  auto& screen = root.AddComponent<ui::LevelScreen>();
  screen.levelsContainer = content::SOLevelsContainer::Instance();

  screen.levelBg = &Backdrop(root, "Background", "levels_background");
  screen.levelsBg = PerGame({"levels_background", "levels_background", "levels_background", "levels_background"});
  const auto tileArt = PerGame({"tile_mixup", "tile_putin", "tile_jigsaw", "tile_painting"});
  // Index content::PaintingKind: brush page, magic colouring, painting puzzle.
  const std::vector<std::shared_ptr<engine::Sprite>> kindBadges{UiArt("kind_brush"), UiArt("kind_magic"),
                                                                UiArt("kind_puzzle")};

  // The pages, side by side under a mask; a swipe anywhere above the dots turns them. The tiles are
  // centred in the pages, so the pages end above the dot row to keep the dots clear of the tiles.
  engine::SceneObject& view = Inset(root, "Pages", 0, 0, 0, kDotRowY + kDotTouch / 2);
  view.AddComponent<engine::RectMask>();
  view.AddComponent<engine::Image>().color = {1, 1, 1, 0};  // takes the swipes between the tiles
  auto& paged = view.AddComponent<engine::PagedScrollView>();
  engine::SceneObject& content = Fill(view, "Content");
  paged.content = &content;
  auto& fitter = view.AddComponent<ui::GridLayoutFitter>();
  fitter.gridItemsCount = kRows;
  fitter.itemSpacing = kRowSpacing;
  // The tiles are the pages' own children (a tile's page is its parent's place among the pages).
  for (int p = 0; p < pages; ++p) {
    engine::SceneObject& page = content.CreateChild("Page" + std::to_string(p + 1));
    screen.snapChildObj.emplace_back(&page);
    if (p == 0) fitter.gridRect = &page;
    auto& grid = page.AddComponent<engine::GridLayoutGroup>();
    grid.constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid.constraintCount = kColumns;
    grid.spacing = {60, kRowSpacing};
    grid.childAlignment = engine::Alignment::MiddleCenter;
    fitter.gridLayoutGroups.emplace_back(&grid);
    for (int j = 0; j < 12; ++j) screen.levelItems.emplace_back(&BuildTile(page, p * 12 + j, tileArt, kindBadges));
  }

  engine::SceneObject& safe = SafePanel(root);
  // A tap on a dot turns to its page, so each dot sits on a touch area a child's finger can hit.
  auto& points = Place(safe, "Points", {0.5f, 0}, {0, kDotRowY}, {float(pages) * kDotSpacing, kDotTouch})
                     .AddComponent<ui::PointsManager>();
  points.dotSpacing = kDotSpacing;
  for (int p = 0; p < pages; ++p) {
    engine::SceneObject& dot = Place(points.Owner(), "Dot" + std::to_string(p + 1), {0.5f, 0.5f},
                                     {(float(p) - (pages - 1) / 2.0f) * kDotSpacing, 0}, {kDotTouch, kDotTouch});
    auto& touch = dot.AddComponent<engine::Image>();
    touch.color = {1, 1, 1, 0};
    dot.AddComponent<engine::Button>().targetGraphic = &touch;
    auto& point = dot.AddComponent<ui::SelectedPoint>();
    point.MyImage = &Picture(Place(dot, "Art", {0.5f, 0.5f}, {0, 0}, {48, 48}), "page_dot_off");
    point.selected = UiArt("page_dot_on");
    point.deselected = UiArt("page_dot_off");
    points.selectedPoints.emplace_back(&point);
  }
  // Wide screens have room for the arrows beside the tiles; near-square ones put them by the dots.
  engine::SceneObject& phone = Fill(safe, "PhonePanel");
  engine::SceneObject& tablet = Fill(safe, "TabletPanel");
  screen.phonePanel = &phone;
  screen.tabletPanel = &tablet;
  points.buttonLeft = &Arrow(phone, "ArrowLeft", false, {0, 0.5f}, {130, -20}, 160);
  points.buttonRight = &Arrow(phone, "ArrowRight", true, {1, 0.5f}, {-130, -20}, 160);
  points.buttonLeft2 = &Arrow(tablet, "ArrowLeft", false, {0.5f, 0}, {-float(pages) * kDotSpacing / 2 - 100, kDotRowY + 10}, 130);
  points.buttonRight2 = &Arrow(tablet, "ArrowRight", true, {0.5f, 0}, {float(pages) * kDotSpacing / 2 + 100, kDotRowY + 10}, 130);

  auto& scroller = view.AddComponent<ui::LevelPageScroller>();
  scroller.scrollView = &paged;
  scroller.pointsManager = &points;
  scroller.pageContent = &content;
  points.pageScroller = &scroller;
  screen.pageScroller = &scroller;
  screen.PointsManager = &points;

  engine::SceneObject& back = ArtButton(safe, "BackButton", "button_back", {0, 1}, {120, -110}, {160, 160}).Owner();
  back.AddComponent<ui::BackControl>();
  return {&screen, &back};
}

}  // namespace scenes
