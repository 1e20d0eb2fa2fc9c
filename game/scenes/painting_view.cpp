#include "game/scenes/painting_view.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/motion/animator.h"
#include "engine/motion/clip_player.h"
#include "engine/platform/resources.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "game/celebration/mirrored_image.h"
#include "game/content/content_loaders.h"
#include "game/painting/brush.h"
#include "game/painting/drawing_filter_by_alpha.h"
#include "game/painting/drawing_filter_texture.h"
#include "game/painting/painter.h"
#include "game/painting/painting_sound_manager.h"
#include "game/painting/painting_stack.h"
#include "game/painting/pixel_data.h"
#include "game/scenes/layout_blocks.h"
#include "game/scenes/painting_palette.h"
#include "game/scenes/painting_puzzle_view.h"
#include "game/ui/back_control.h"
#include "game/ui/hidden_by_complete_window.h"

namespace scenes {

namespace painting_view_parts {

using engine::SceneObject;
using engine::Vec2;
using namespace painting;

// The brush: about 56 canvas pixels across on a 1024 picture, a soft round stamp.
constexpr int kBrushThickness = 56;
// The picture (1024 pixels) fills most of the page's height.
constexpr float kPictureOnPage = 0.9f;
// The palette; the tools column (undo, Next) between it and the page.
constexpr float kPaletteWidth = kPaintingPaletteWidth;
constexpr float kPaletteHeight = kPaintingPaletteHeight;
constexpr float kToolsWidth = 250;  // room for a finger's gap between the tools and the palette
constexpr float kEdge = kPaintingEdge;
constexpr float kBackColumn = kPaintingBackColumn;

SceneObject& Centred(SceneObject& parent, std::string name, Vec2 size, Vec2 position = {}) {
  return Place(parent, std::move(name), {0.5f, 0.5f}, position, size);
}

engine::Image& Plain(SceneObject& o, engine::Color color, bool touchable = false) {
  auto& image = o.AddComponent<engine::Image>();
  image.color = color;
  image.raycastTarget = touchable;
  return image;
}

// A canvas the finger paints: its image, pixels, brush and painter (the filter is added before).
struct PageCanvas {
  engine::RawImage* image;
  PixelData* pixels;
  Painter* painter;
};

PageCanvas PaintedCanvas(SceneObject& o, PaintingSoundManager& sound) {
  auto& image = o.AddComponent<engine::RawImage>();
  image.raycastTarget = false;
  auto& pixels = o.AddComponent<PixelData>();
  o.AddComponent<Brush>()._thickness = kBrushThickness;
  auto& painter = o.AddComponent<Painter>();
  painter._pixelData = &pixels;
  painter._paintingSoundManager = &sound;
  return {&image, &pixels, &painter};
}

// A page: background canvas, picture canvas with its zone map, lines above, and the glow child of the
// picture (so it takes the picture's scale).
PaintingLevel& BuildPage(SceneObject& parent, std::string name, PaintingSoundManager& sound,
                         const std::shared_ptr<engine::Texture>& paper, engine::Ref<WhiteSpotsTwinkle>* twinkleOut) {
  SceneObject& pageObject = Centred(parent, std::move(name), {kPaintingPageWidth, kPaintingPageHeight});
  auto& page = pageObject.AddComponent<PaintingLevel>();
  page._bgTexture = paper;
  page.pictureScale = kPaintingPageHeight * kPictureOnPage / 1024.0f;

  // 0: the background, painted where the paper is (its rounded corners stay clear).
  SceneObject& bg = Centred(pageObject, "Background", {kPaintingPageWidth, kPaintingPageHeight});
  auto& bgFilter = bg.AddComponent<DrawingFilterByAlpha>();
  PageCanvas bgCanvas = PaintedCanvas(bg, sound);
  bgFilter._pixelData = bgCanvas.pixels;
  bgFilter._alphaThreshold = 10;
  engine::RawImage& bgImage = *bgCanvas.image;
  PixelData& bgPixels = *bgCanvas.pixels;
  Painter& bgPainter = *bgCanvas.painter;

  // 1: the picture, kept inside the zone where each stroke starts.
  SceneObject& picture = Centred(pageObject, "Picture", {1024, 1024});
  auto& zoneFilter = picture.AddComponent<DrawingFilterTexture>();
  PageCanvas pictureCanvas = PaintedCanvas(picture, sound);
  engine::RawImage& mainImage = *pictureCanvas.image;
  PixelData& mainPixels = *pictureCanvas.pixels;
  Painter& painter = *pictureCanvas.painter;

  // 2: the zone map, read only.
  SceneObject& zones = Centred(pageObject, "Zones", {1024, 1024});
  auto& zonePixels = zones.AddComponent<PixelData>();
  zoneFilter._filterPixelData = &zonePixels;

  // 3: the lines alone above the paint, so the child's colours never cover them.
  SceneObject& outline = Centred(pageObject, "Outline", {1024, 1024});
  auto& outlineImage = outline.AddComponent<engine::Image>();
  outlineImage.raycastTarget = false;

  page._bgImage = &bgImage;
  page._bgPixelData = &bgPixels;
  page._bgPainter = &bgPainter;
  page._mainImage = &mainImage;
  page._mainPixelData = &mainPixels;
  page._filterPixelData = &zonePixels;
  page._painter = &painter;
  page._outlineImage = &outlineImage;
  bgPainter.history = page.history;
  painter.history = page.history;

  auto& stack = pageObject.AddComponent<PaintingStack>();
  stack._painters = {&painter, &bgPainter};
  page.stack = &stack;

  if (twinkleOut) {
    SceneObject& glow = Fill(picture, "WhiteSpots");
    auto& glowImage = glow.AddComponent<engine::RawImage>();
    glowImage.raycastTarget = false;
    auto& twinkle = pageObject.AddComponent<WhiteSpotsTwinkle>();
    twinkle.canvas = &mainPixels;
    twinkle.zones = &zoneFilter;
    twinkle.painter = &painter;
    twinkle.overlay = &glowImage;
    glow.SetActive(false);
    *twinkleOut = &twinkle;
  }
  return page;
}

// Where the drawing lies on its sheet: the sheet, the element the drawing fills, and the drawing's first
// and last rows with ink among `rows` (from the bottom).
struct DrawingOnSheet {
  const SceneObject* sheet = nullptr;
  const SceneObject* element = nullptr;
  int first = 0, last = -1, rows = 0;
};

DrawingOnSheet BrushDrawing(const PaintingLevel& page) {
  const PixelData* canvas = page._mainPixelData.Get();
  if (!canvas || !page.Owner().ActiveInHierarchy()) return {};
  const auto [first, last] = canvas->OpaqueRows();
  return {page.Owner().Parent(), &canvas->Owner(), first, last, canvas->TextureHeight()};
}

// Another kind's drawing, from the rows of its lines picture that hold ink.
DrawingOnSheet KindDrawing(const PaintingKindView* kind) {
  if (!kind || !kind->sheet || !kind->lines || !kind->lines->Owner().ActiveInHierarchy()) return {};
  const auto& sprite = kind->lines->sprite;
  if (!sprite || !sprite->texture) return {};
  const engine::Texture& t = *sprite->texture;
  const int x0 = int(sprite->rect.x), y0 = int(sprite->rect.y), w = int(sprite->rect.width), h = int(sprite->rect.height);
  auto inked = [&](int y) {
    for (int x = x0; x < x0 + w; ++x)
      if (t.AlphaAt(x, y0 + y) > 0) return true;
    return false;
  };
  int first = 0, last = h - 1;
  while (first < h && !inked(first)) ++first;
  while (last > first && !inked(last)) --last;
  return {kind->sheet.Get(), &kind->lines->Owner(), first, first < h ? last : -1, h};
}

// The completion stars: over the top of the screen's page area, and, where the drawing is known, in the
// wider of the sheet's free bands above or below the drawing, as large as the band allows (with room for
// their swell), so they never cover the child's picture.
void PlaceCompleteStars(SceneObject& stars, const DrawingOnSheet& drawing) {
  constexpr float kWidthPerHeight = 560.0f / 208.0f, kMaxHeight = 208, kSwell = 1.15f, kGap = 6;
  engine::UiRect& r = stars.Rect();
  r.anchorMin = r.anchorMax = {0.5f, 1};
  r.sizeDelta = {kMaxHeight * kWidthPerHeight, kMaxHeight};
  r.anchoredPosition = {0, -110};
  const SceneObject* holder = drawing.sheet;
  const SceneObject* area = stars.Parent();
  const auto [first, last] = std::pair{drawing.first, drawing.last};
  if (!drawing.element || !holder || !area || drawing.rows == 0) return;
  const auto picture = drawing.element->Rect().WorldCorners(), pageCorners = holder->Rect().WorldCorners();
  const auto areaCorners = area->Rect().WorldCorners();
  const float perUnit = (areaCorners[2].y - areaCorners[0].y) / std::max(1.0f, area->Rect().Size().y);
  if (perUnit <= 0 || first > last) return;
  const float rowHeight = (picture[2].y - picture[0].y) / float(drawing.rows);
  const float drawingTop = picture[0].y + float(last + 1) * rowHeight, drawingBottom = picture[0].y + float(first) * rowHeight;
  const float above = (pageCorners[2].y - drawingTop) / perUnit, below = (drawingBottom - pageCorners[0].y) / perUnit;
  const bool top = above >= below;
  const float band = std::max(above, below), height = std::clamp((band - 2 * kGap) / kSwell, 0.0f, kMaxHeight);
  const float centre = top ? (pageCorners[2].y + drawingTop) / 2 : (pageCorners[0].y + drawingBottom) / 2;
  r.anchorMin = r.anchorMax = {0.5f, 0.5f};
  r.sizeDelta = {height * kWidthPerHeight, height};
  r.anchoredPosition = {((pageCorners[0].x + pageCorners[2].x) - (areaCorners[0].x + areaCorners[2].x)) / 2 / perUnit,
                        (centre - (areaCorners[0].y + areaCorners[2].y) / 2) / perUnit};
}

}  // namespace painting_view_parts

std::shared_ptr<engine::Texture> PaintingPaper() {
  using namespace painting_view_parts;
  const int w = int(kPaintingPageWidth), h = int(kPaintingPageHeight);
  // Drawn when a page first shows (not while the game scene loads), and again should the renderer have
  // given the pixels up.
  auto draw = std::make_shared<const engine::Texture::PixelSource>([](int width, int height) {
    std::vector<engine::Color32> px(std::size_t(width) * std::size_t(height));
    const float radius = 56;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        // Distance outside the rounded rectangle, for a soft one-pixel edge (a corner's arc needs the root).
        const float dx = std::max({radius - (x + 0.5f), (x + 0.5f) - (width - radius), 0.0f});
        const float dy = std::max({radius - (y + 0.5f), (y + 0.5f) - (height - radius), 0.0f});
        const float out = (dx == 0 || dy == 0 ? dx + dy : std::hypot(dx, dy)) - radius;
        const float a = std::clamp(0.5f - out, 0.0f, 1.0f);
        // A warm paper, a touch darker towards the bottom.
        const auto shade = std::uint8_t(244 - 6 * (1 - float(y) / float(height)));
        px[std::size_t(y) * std::size_t(width) + std::size_t(x)] = {255, 252, shade, engine::ToByte(a)};
      }
    return px;
  });
  auto paper = std::make_shared<engine::Texture>(w, h, std::move(draw));
  paper->name = "PaintingPaper";
  return paper;
}

PaintingView BuildPaintingView(engine::SceneObject& parent, PaintingViewOptions options) {
  using namespace painting_view_parts;
  content::ContentLoaders::Register();
  PaintingView view;
  SceneObject& root = Fill(parent, "PaintingGame");
  view.root = &root;

  auto& sound = root.AddComponent<PaintingSoundManager>();
  auto paper = PaintingPaper();

  // The completion backdrop spins behind the page.
  SceneObject& backdrop = Fill(root, "BgComplete");
  SceneObject& salut = Centred(backdrop, "Salut", {1900, 1900});
  celebration::MirroredImage::Add(salut, UiArt("complete_rays_quarter"), {1, 1, 1, 0});
  auto& backdropAnimator = backdrop.AddComponent<engine::Animator>();
  backdropAnimator.controllerPath = "Animations/Jigsaw/Backdrop";
  auto& bgComplete = backdrop.AddComponent<celebration::BgComplete>();
  bgComplete.animator = &backdropAnimator;
  bgComplete.salut = &salut;
  view.backdrop = &bgComplete;

  // The painting puzzle's levels show in their own view, above the backdrop and under the page's stars.
  PaintingPuzzleView puzzle = BuildPaintingPuzzleView(root);
  view.puzzle = puzzle;
  ZonePaintingView magic = BuildZonePaintingView(root);
  view.magic = magic;

  // The pages, fitted into the space the controls leave.
  SceneObject& pages = Inset(root, "Pages", kBackColumn, kEdge + kPaletteWidth + kToolsWidth, kEdge, kEdge);
  SceneObject& pageHolder = Centred(pages, "PageHolder", {kPaintingPageWidth, kPaintingPageHeight});
  PaintingLevel& next = BuildPage(pageHolder, "NextPaperContent", sound, paper, nullptr);
  PaintingLevel& page = BuildPage(pageHolder, "PaperContent", sound, paper, &view.twinkle);
  next.Owner().SetActive(false);
  view.page = &page;
  view.nextPage = &next;

  // Stars for a moment, placed when they show: off the drawing on a brush page.
  SceneObject& stars = Place(pages, "CompleteStars", {0.5f, 1}, {0, -110}, {560, 208});
  Picture(stars, "complete_stars");
  auto& starsPlayer = stars.AddComponent<engine::ClipPlayer>();
  starsPlayer.clipPath = "Animations/Painting/CompleteStars";
  starsPlayer.playOnEnable = true;
  stars.AddComponent<ui::HiddenByCompleteWindow>();  // the painting puzzle's window brings its own
  stars.SetActive(false);

  // Controls inside the safe area: the palette at the edge, the tools column beside it.
  SceneObject& safe = SafePanel(root);
  PaintingPalette built = BuildPaintingPalette(safe, "Palette", {-kEdge - kPaletteWidth / 2, 0});
  SceneObject& palettePanel = *built.panel;
  engine::Animator& paletteAnimator = *built.animator;
  ColorContainer& palette = *built.palette;
  palette._paintingLevel = &page;
  view.palette = &palette;

  SceneObject& tools = Place(safe, "Tools", {1, 0.5f}, {-kEdge - kPaletteWidth - kToolsWidth / 2, 0}, {kToolsWidth, kPaletteHeight});
  auto& undo = ArtButton(tools, "UndoButton", "button_undo", {0.5f, 1}, {0, -90}, {170, 170});
  auto& nextButton = ArtButton(tools, "NextButton", "button_next", {0.5f, 0}, {0, 110}, {180, 180});
  palette.nextBtn = &nextButton.Owner();
  view.undoButton = &undo;
  view.nextButton = &nextButton;

  SceneObject& block = Fill(root, "BlockPanel");
  Plain(block, {1, 1, 1, 0}, true);
  block.SetActive(false);
  page.stack->blockPanel = &block;

  auto& manager = root.AddComponent<GameManager>();
  view.manager = &manager;
  manager.colorContainer = &palette;
  manager.colorContainerAnim = &paletteAnimator;
  manager.btnNext = &nextButton.Owner();
  manager.blockPanel = &block;
  manager.undoButton = &undo;
  manager._currentPaintingLevel = &page;
  manager._nextPaintingLevel = &next;
  manager.brushParts = {&pageHolder, &palettePanel, &tools};
  manager.SetKindView(content::PaintingKind::Puzzle, {.view = puzzle.root,
                                                      .starter = puzzle.level,
                                                      .onLeave = {},
                                                      .sheet = puzzle.sheet,
                                                      .lines = puzzle.lines});
  engine::Ref<PaintingByShader> magicSurface = magic.surface;
  manager.SetKindView(content::PaintingKind::Magic, {.view = magic.root,
                                                     .starter = magic.level,
                                                     .onLeave =
                                                         [magicSurface] {
                                                           // Back keeps the child's picture.
                                                           if (magicSurface) magicSurface->SaveTexture();
                                                         },
                                                     .sheet = magic.sheet,
                                                     .lines = magic.lines});
  auto& pageTurn = root.AddComponent<engine::Animator>();
  pageTurn.controllerPath = "Animations/Painting/PageTurn";
  pageTurn.SetEnabled(false);
  manager.levelChangeAnim = &pageTurn;
  engine::Ref<celebration::BgComplete> backdropRef = &bgComplete;
  engine::Ref<SceneObject> starsRef = &stars;
  auto& completeSound = root.AddComponent<engine::AudioSource>();
  completeSound.SetClip(engine::Resources::Load<engine::AudioClip>("Sounds/PaintingComplete"));
  manager.audioSource = &completeSound;

  engine::Ref<PaintingLevel> pageRef = &page;
  engine::Ref<GameManager> managerRef = &manager;
  manager.gameCompleteEvent.AddListener(manager, [backdropRef, starsRef, pageRef, managerRef] {
    if (backdropRef) backdropRef->StartRotation();
    if (starsRef) {
      DrawingOnSheet drawing = pageRef ? BrushDrawing(*pageRef) : DrawingOnSheet{};
      if (!drawing.element && managerRef) drawing = KindDrawing(managerRef->KindViewOf(managerRef->CurrentKind()));
      PlaceCompleteStars(*starsRef, drawing);
      starsRef->SetActive(false);
      starsRef->SetActive(true);
    }
  });

  // The screen's shape decides the page's size; the palette keeps the right edge in every language, as the
  // back button keeps the top-left corner on every screen.
  engine::Ref<SceneObject> pagesRef = &pages, holderRef = &pageHolder, paletteRef = &palettePanel, toolsRef = &tools;
  manager.applyLayout = [pagesRef, holderRef, paletteRef, toolsRef, starsRef, backdropRef] {
    if (starsRef) starsRef->SetActive(false);
    if (backdropRef) backdropRef->StopRotation(true);
    if (!pagesRef || !holderRef || !paletteRef || !toolsRef) return;
    const Vec2 room = LayOutBesidePalette(*pagesRef, *paletteRef, toolsRef.Get(), kToolsWidth);
    const float fit = std::min(room.x / kPaintingPageWidth, room.y / kPaintingPageHeight);
    holderRef->Rect().localScale = {fit, fit, 1};
  };

  undo.onClick.AddListener(manager, [managerRef] {
    if (managerRef) managerRef->OnUndoClicked();
  });
  nextButton.onClick.AddListener(manager, [managerRef] {
    if (managerRef) managerRef->OnBtnPaintingDoneClicked();
  });
  manager.leave = std::move(options.onBack);
  puzzle.level->onCompleted = [managerRef] {
    if (managerRef) managerRef->onItemDranwn();
  };
  puzzle.level->leave = [managerRef] {
    if (managerRef) managerRef->onBtnBackClicked();
  };
  magic.level->leave = [managerRef] {
    if (managerRef) managerRef->onBtnBackClicked();
  };
  // The magic picture's completion gets the page's celebration (the backdrop and the stars).
  magic.surface->gameCompleteEvent.AddListener(manager, [managerRef] {
    if (managerRef) managerRef->gameCompleteEvent.Invoke();
  });

  // The back button saves first: the scene's own goes straight to the window manager, so it makes way.
  engine::Button* sceneBack = options.backButton;
  Vec2 backAnchor{0, 1}, backPosition{120, -110}, backSize{160, 160};
  SceneObject* backParent = &root;
  if (sceneBack) {
    backParent = sceneBack->Owner().Parent();
    backAnchor = sceneBack->Rect().anchorMin;
    backPosition = sceneBack->Rect().anchoredPosition;
    backSize = sceneBack->Rect().sizeDelta;
    sceneBack->Owner().SetName("SceneBackButton");
    sceneBack->Owner().SetActive(false);
  }
  auto& back = ArtButton(*backParent, "BackButton", "button_back", backAnchor, backPosition, backSize);
  back.onClick.AddListener(manager, [managerRef] {
    if (managerRef) managerRef->onBtnBackClicked();
  });
  back.Owner().AddComponent<ui::BackControl>();  // the device's back key stands for it
  view.backButton = &back;
  return view;
}

}  // namespace scenes
