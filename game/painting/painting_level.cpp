/*
 * Binds a level record to a page with two canvases, the picture and the background, and saves what
 * they hold. InitLevel takes both textures from another page bound to the same record, or has Bind
 * and BindBg build them from saved or blank pictures. The image that shows a canvas and the pixel
 * data behind it share one texture object. Touches stay off from InitLevel until StartLevel, and
 * EndLevel turns them off again before saving. Unbind drops the record, after which SaveProgress
 * does nothing.
 */
#include "game/painting/painting_level.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/gfx/sprite.h"
#include "game/content/images_manager.h"
#include "game/content/pictures_saver.h"
#include "game/shell/game_bus.h"

namespace painting {

std::shared_ptr<engine::Texture> PaintingLevel::CloneTexture(const engine::Texture& srcTexture) {
  auto copy = std::make_shared<engine::Texture>(srcTexture.Width(), srcTexture.Height());
  // Must run before ReleasePixels, since the copy is filled from the source's pixels.
  copy->SetPixels(srcTexture.Pixels());
  // The page shows and paints the copy: a picture its file or drawing gives back (the blank page, the
  // paper) need not keep its pixels as well.
  srcTexture.ReleasePixels();
  copy->filter = engine::FilterMode::Point;
  copy->name = srcTexture.name;
  copy->Apply();
  return copy;
}

std::shared_ptr<engine::Texture> PaintingLevel::FitSaved(std::shared_ptr<engine::Texture> saved, engine::Vec2 size,
                                                         std::string_view what, int level) {
  if (!saved) return nullptr;
  // The match must be exact: a saved 512x512 picture for a 1024x1024 page gives null, and the
  // caller falls back to its blank one.
  if (float(saved->Width()) != size.x || float(saved->Height()) != size.y) {
    engine::Log::Error("Painting level {}: the saved {} is {}x{}, not {}x{}; the level opens blank", level, what,
                       saved->Width(), saved->Height(), int(size.x), int(size.y));
    return nullptr;
  }
  return saved;
}

void PaintingLevel::InitLevel(std::shared_ptr<content::SOPainting> paintingData, PaintingLevel* from) {
  // A page bound to another record holds another level's painting, so its canvases are not taken.
  if (from == this || (from && !from->IsBoundTo(paintingData))) from = nullptr;
  // The incoming page's canvases hold this very level, unpainted since: taken as they are, no third copy
  // of a page is made beside the two of the page turn.
  auto canvasOf = [](const engine::Ref<PixelData>& canvas) {
    return canvas ? canvas->Texture() : std::shared_ptr<engine::Texture>{};
  };
  std::shared_ptr<engine::Texture> main = from ? canvasOf(from->_mainPixelData) : nullptr;
  std::shared_ptr<engine::Texture> bg = from ? canvasOf(from->_bgPixelData) : nullptr;
  // Runs only after main and bg hold the textures: Unbind clears the other page's canvases, and
  // these two pointers keep the textures alive. Afterwards just one page uses them.
  if (from) from->Unbind();
  _paintingData = std::move(paintingData);
  _contentScale = {1, 1, 1};
  if (stack) stack->SetIsTouchActive(false);
  history->Clear();
  if (!_paintingData) {
    engine::Log::Error("PaintingLevel: no level record to bind");
    return;
  }
  const float s = _paintingData->mainImageScale > 0 ? _paintingData->mainImageScale : 1.0f;
  // The lines and the picture get the same scale, so they stay aligned. A record scale of 0 or
  // less counts as 1.
  const float shown = s * pictureScale;
  if (_outlineImage) {
    _outlineImage->Owner().SetSiblingIndex(3);
    _outlineImage->Rect().localScale = {shown, shown, 1};
  }
  if (_mainImage) _mainImage->Rect().localScale = {shown, shown, 1};
  Bind(main);
  BindBg(bg);
}

void PaintingLevel::Bind(const std::shared_ptr<engine::Texture>& taken) {
  std::shared_ptr<engine::Texture> canvas = taken;
  if (!canvas) {
    // Reached only when no canvas was taken over. The blank picture is loaded even if a saved one
    // exists, because its size decides whether the saved one fits.
    std::shared_ptr<engine::Texture> blank = _paintingData->GetPicture(true);
    if (!blank) {
      engine::Log::Error("Painting level {}: the picture is missing; the page stays empty", _paintingData->levelNum);
      blank = std::make_shared<engine::Texture>(1024, 1024);
    }
    auto saved = FitSaved(content::PicturesSaver::LoadPicture(_paintingData->levelNum, false),
                          {float(blank->Width()), float(blank->Height())}, "picture", _paintingData->levelNum);
    canvas = CloneTexture(saved ? *saved : *blank);
  }
  // The canvas has the blank picture's size (a saved one of another size is not used).
  const int width = canvas->Width(), height = canvas->Height();
  // The pointer is moved away here, so canvas must not be read below; width and height were taken
  // beforehand for that reason.
  UseMainTexture(std::move(canvas));
  if (_filterPixelData) {
    std::shared_ptr<engine::Texture> zones = _paintingData->GetZones();
    // The zone map has to match the canvas in both dimensions. Otherwise an empty map of the
    // canvas's size takes its place, so the level still opens.
    if (!zones || zones->Width() != width || zones->Height() != height) {
      engine::Log::Error("Painting level {}: the zone map is missing or of another size; nothing can be painted",
                         _paintingData->levelNum);
      zones = std::make_shared<engine::Texture>(width, height);
    }
    _filterPixelData->SetupTexture(zones);
  }
  if (_outlineImage) {
    // A record without lines sets null, which also removes the lines of the level shown before.
    _outlineImage->sprite = _paintingData->linesOnly.IsSet() ? _paintingData->linesOnly.Get() : nullptr;
    _outlineImage->Rect().sizeDelta = {float(width), float(height)};
  }
  const float s = _paintingData->mainImageScale > 0 ? _paintingData->mainImageScale : 1.0f;
  // The painter gets the inverse of the record's scale alone, without pictureScale: a scale of 0.8
  // gives 1.25.
  if (_painter) _painter->Init(1 / s);
}

void PaintingLevel::UseMainTexture(std::shared_ptr<engine::Texture> canvas) {
  if (_mainImage) {
    _mainImage->texture = canvas;
    _mainImage->Rect().sizeDelta = {float(canvas->Width()), float(canvas->Height())};
    _mainImage->Rect().pivot = {0.5f, 0.5f};
  }
  // Comes last because it moves the pointer; the image above has already taken its own reference
  // to the same texture.
  if (_mainPixelData) _mainPixelData->SetupTexture(std::move(canvas));
}

void PaintingLevel::BindBg(const std::shared_ptr<engine::Texture>& taken) {
  // The size a saved background must have: that of _bgTexture, or 1280x1000 when there is none.
  const engine::Vec2 size = _bgTexture ? engine::Vec2{float(_bgTexture->Width()), float(_bgTexture->Height())}
                                       : engine::Vec2{1280, 1000};
  if (taken) {
    UseBgTexture(taken);
  } else {
    auto saved = FitSaved(content::PicturesSaver::LoadBgPicture(_paintingData->levelNum), size, "background",
                          _paintingData->levelNum);
    if (saved) UseBgTexture(CloneTexture(*saved));
    else if (_bgTexture) UseBgTexture(CloneTexture(*_bgTexture));
    else UseBgTexture(CloneTexture(engine::Texture(int(size.x), int(size.y), {255, 255, 255, 255})));
  }
  if (_bgPainter) {
    _bgPainter->Init(1);
    _bgPainter->Rect().localScale = _contentScale;
  }
}

void PaintingLevel::UseBgTexture(std::shared_ptr<engine::Texture> canvas) {
  if (_bgImage) {
    _bgImage->texture = canvas;
    _bgImage->Rect().sizeDelta = {float(canvas->Width()), float(canvas->Height())};
    _bgImage->Rect().pivot = {0.5f, 0.5f};
  }
  if (_bgPixelData) _bgPixelData->SetupTexture(std::move(canvas));
}

// Nothing is saved here. A painting to be kept must go through SaveProgress first, since the level
// number it is saved under goes with the record.
void PaintingLevel::Unbind() {
  if (stack) stack->SetIsTouchActive(false);
  history->Clear();
  _paintingData.reset();
  if (_mainImage) _mainImage->texture = nullptr;
  if (_bgImage) _bgImage->texture = nullptr;
  if (_outlineImage) _outlineImage->sprite = nullptr;
  for (PixelData* canvas : {_mainPixelData.Get(), _filterPixelData.Get(), _bgPixelData.Get()})
    if (canvas) canvas->SetupTexture(nullptr);
}

void PaintingLevel::StartLevel() {
  if (stack) stack->SetIsTouchActive(true);
}

void PaintingLevel::EndLevel() {
  // Touches go off before the save, so no new stroke starts on canvases being written.
  if (stack) stack->SetIsTouchActive(false);
  SaveProgress(true);
}

void PaintingLevel::SetItemDrawnAction(std::function<void()> itemDrawnAction) {
  // The wrapper makes an empty action harmless when the painter calls it. Only the picture's
  // painter reports drawn items, not the background's.
  if (_painter) _painter->SetItemDrawnAction([action = std::move(itemDrawnAction)] {
    if (action) action();
  });
}

void PaintingLevel::BrushColorChanged(engine::Color newColor) {
  const engine::Color32 c = engine::ToColor32(newColor);
  if (_painter) _painter->SetBrushColor(c);
  if (_bgPainter) _bgPainter->SetBrushColor(c);
}

bool PaintingLevel::Undo() { return history->Undo(); }

void PaintingLevel::SaveProgress(bool announce) {
  // The record supplies the name both pictures are saved under, so an unbound page has nothing to
  // save.
  if (!_paintingData) return;
  const std::string name = std::to_string(_paintingData->levelNum);
  if (_mainPixelData && _mainPixelData->Texture()) content::ImagesManager::SaveImage(name, *_mainPixelData->Texture(), false);
  if (_bgPixelData && _bgPixelData->Texture()) content::ImagesManager::SaveBgImage(name, *_bgPixelData->Texture());
  // Sent after both saves, so a listener that reloads the level's pictures finds the new ones.
  if (announce) shell::GameBus::UpdateImages.Invoke(_paintingData->levelNum);
}

void PaintingLevel::OnDestroy() {
  // The game is closing with the page still open (perhaps mid-stroke): keep what the child painted.
  // Nobody is told: the level screen is being torn down too.
  if (!IsRunning()) return;
  stack->SetIsTouchActive(false);
  SaveProgress(false);
}

}  // namespace painting
