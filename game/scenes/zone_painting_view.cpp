#include "game/scenes/zone_painting_view.h"

#include <algorithm>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/platform/resources.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "game/audio/sounds_manager.h"
#include "game/audio/sounds_titles.h"
#include "game/scenes/layout_blocks.h"
#include "game/scenes/painting_palette.h"
#include "game/scenes/painting_view.h"
#include "game/shell/global_di_handler.h"

namespace scenes {

namespace zone_painting_view_parts {
// The sheet's edge, the back button's column, and the tools column (Next) beside the palette.
constexpr float kZoneEdge = kPaintingEdge;
constexpr float kZoneBackColumn = kPaintingBackColumn;
constexpr float kZoneToolsWidth = 250;  // room for a finger's gap between Next and the palette
constexpr float kZonePicture = float(painting::PaintingByShader::Size);

engine::RawImage& Shown(engine::SceneObject& o, bool touchable) {
  auto& image = o.AddComponent<engine::RawImage>();
  image.raycastTarget = touchable;
  return image;
}

engine::Image& Lines(engine::SceneObject& parent, std::string name) {
  engine::SceneObject& o = Fill(parent, std::move(name));
  auto& image = o.AddComponent<engine::Image>();
  image.raycastTarget = false;
  return image;
}
}  // namespace zone_painting_view_parts

ZonePaintingView BuildZonePaintingView(engine::SceneObject& parent, ZonePaintingViewOptions options) {
  using namespace zone_painting_view_parts;
  ZonePaintingView view;
  engine::SceneObject& root = Fill(parent, "ZonePainting");
  view.root = &root;

  // The sheet with the picture on it; the picture takes the touches, the lines above it do not.
  engine::SceneObject& area =
      Inset(root, "SheetArea", kZoneBackColumn, kZoneEdge + kPaintingPaletteWidth + kZoneToolsWidth, kZoneEdge, kZoneEdge);
  engine::SceneObject& sheet = AtCentre(area, "Sheet", {kZonePaintingSheetSize, kZonePaintingSheetSize});
  Shown(Fill(sheet, "Paper"), false).texture = PaintingPaper();
  engine::SceneObject& element = AtCentre(sheet, "Picture", {kZonePicture, kZonePicture});
  auto& indicator = Shown(element, true);
  auto& outline = Lines(element, "Outline");
  // The frozen copy while the zones are evened out: above the picture, with the lines above it.
  engine::SceneObject& temp = Fill(element, "TempImage");
  auto& tempImage = Shown(temp, false);
  auto& tempOutline = Lines(temp, "TempOutline");
  temp.SetActive(false);

  auto& surface = element.AddComponent<painting::PaintingByShader>();
  surface.indicator = &indicator;
  surface.outline = &outline;
  surface.tempImage = &tempImage;
  surface.tempTextOutline = &tempOutline;
  view.surface = &surface;
  view.sheet = &sheet;
  view.lines = &outline;

  // The palette at the edge, the Next button in a column beside it.
  engine::SceneObject& safe = SafePanel(root);
  PaintingPalette built = BuildPaintingPalette(safe, "Palette", {-kZoneEdge - kPaintingPaletteWidth / 2, 0});
  view.palette = built.palette;
  surface.colorAnim = built.animator;
  engine::SceneObject& tools = Place(safe, "Tools", {1, 0.5f},
                                     {-kZoneEdge - kPaintingPaletteWidth - kZoneToolsWidth / 2, 0},
                                     {kZoneToolsWidth, kPaintingPaletteHeight});
  auto& next = ArtButton(tools, "NextButton", "button_next", {0.5f, 0}, {0, 110}, {180, 180});
  view.nextButton = &next;
  surface.nextBtn = &next.Owner();
  if (built.palette) built.palette->nextBtn = &next.Owner();

  engine::SceneObject& block = Fill(root, "BlockPanel");
  auto& blocker = block.AddComponent<engine::Image>();
  blocker.color = {1, 1, 1, 0};
  blocker.raycastTarget = true;
  block.SetActive(false);
  surface.blockPanel = &block;

  auto& completeSound = root.AddComponent<engine::AudioSource>();
  completeSound.SetClip(engine::Resources::Load<engine::AudioClip>("Sounds/PaintingComplete"));
  surface.audioSource = &completeSound;
  if (options.onCompleted) surface.gameCompleteEvent.AddListener(surface, std::move(options.onCompleted));

  auto& level = root.AddComponent<painting::ZonePaintingLevel>();
  level.surface = &surface;
  level.palette = built.palette;
  level.leave = std::move(options.leave);
  view.level = &level;

  // Next: the picture is kept, then the next level comes (with the page-turn sound).
  engine::Ref<painting::PaintingByShader> surfaceRef = &surface;
  next.onClick.AddListener(surface, [surfaceRef] {
    if (!surfaceRef) return;
    if (auto* sounds = shell::GlobalDIHandler::GetItem<audio::SoundsManager>())
      sounds->PlaySound(audio::SoundsTitles::PageSwipe);
    surfaceRef->SaveTexture();
    surfaceRef->NextDelay();
  });

  // The palette at the right edge, the back button at the top left; the sheet fills the rest at the largest scale.
  engine::Ref<engine::SceneObject> areaRef = &area, sheetRef = &sheet, paletteRef = built.panel, toolsRef = &tools;
  level.applyLayout = [areaRef, sheetRef, paletteRef, toolsRef] {
    if (!areaRef || !sheetRef || !paletteRef || !toolsRef) return;
    const engine::Vec2 room = LayOutBesidePalette(*areaRef, *paletteRef, toolsRef.Get(), kZoneToolsWidth);
    const float fit = std::min(room.x, room.y) / kZonePaintingSheetSize;
    sheetRef->Rect().localScale = {fit, fit, 1};
  };
  return view;
}

}  // namespace scenes
