// PaintingLevel: one painting page — the picture the child colours (with its zone map and painter),
// the lines-only overlay above it, and the background, which can be coloured too. Binding a level
// restores the child's saved picture and background; ending it saves both.
#pragma once

#include <functional>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/backend/texture.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "game/content/so_painting.h"
#include "game/painting/painter.h"
#include "game/painting/painting_stack.h"
#include "game/painting/pixel_data.h"
#include "game/painting/stroke_history.h"

namespace painting {

class PaintingLevel : public engine::Component {
 public:
  engine::Ref<PixelData> _mainPixelData;
  engine::Ref<PixelData> _filterPixelData;
  engine::Ref<Painter> _painter;
  /// The lines-only overlay above the picture.
  engine::Ref<engine::Image> _outlineImage;
  engine::Ref<engine::RawImage> _mainImage;
  engine::Ref<engine::RawImage> _bgImage;
  engine::Ref<PixelData> _bgPixelData;
  engine::Ref<Painter> _bgPainter;
  /// The default background picture. Scene.
  std::shared_ptr<engine::Texture> _bgTexture;
  /// The page's touch routing. Scene.
  engine::Ref<PaintingStack> stack;
  std::shared_ptr<content::SOPainting> _paintingData;
  engine::Vec3 _contentScale{1, 1, 1};
  /// The picture's display scale on the page before the level's own scale. Scene.
  float pictureScale = 1;
  /// The last strokes of this visit on the picture and the background, for taking back.
  std::shared_ptr<StrokeHistory> history = std::make_shared<StrokeHistory>();

  /// Binds the page to `paintingData`: its saved or blank picture and background, zone map and overlay.
  /// A page `from` bound to the same record (the page turn's incoming page) hands its canvases over
  /// instead, and is unbound.
  void InitLevel(std::shared_ptr<content::SOPainting> paintingData, PaintingLevel* from = nullptr);
  /// Whether the page shows `paintingData` now.
  bool IsBoundTo(const std::shared_ptr<content::SOPainting>& paintingData) const {
    return paintingData && _paintingData == paintingData;
  }
  /// Lets the page's pictures go (the incoming page once the page turn is over): its canvases, overlay
  /// and zone map, some 17 MB; InitLevel binds them again.
  void Unbind();
  /// The page takes touches.
  void StartLevel();
  /// Touches stop (a stroke in progress is kept) and the picture and background are saved.
  void EndLevel();
  /// Whether the page is taking touches.
  bool IsRunning() const { return stack && stack->IsTouchActive(); }
  /// The picture's painter calls `itemDrawnAction` when a stroke leaves the picture coloured.
  void SetItemDrawnAction(std::function<void()> itemDrawnAction);
  /// The palette's choice, as RGBA8, for the picture's and then the background's painter.
  void BrushColorChanged(engine::Color newColor);
  /// Takes back the last stroke on either canvas; false when there is none.
  bool Undo();
  /// A writable copy of `srcTexture`: same size, RGBA8, nearest-neighbour sampling.
  static std::shared_ptr<engine::Texture> CloneTexture(const engine::Texture& srcTexture);
  /// A saved picture fit for a canvas of `size`: null (with one log line naming `what`) when it has another size.
  static std::shared_ptr<engine::Texture> FitSaved(std::shared_ptr<engine::Texture> saved, engine::Vec2 size,
                                                   std::string_view what, int level);

 protected:
  void OnDestroy() override;

 private:
  void Bind(const std::shared_ptr<engine::Texture>& taken);
  void BindBg(const std::shared_ptr<engine::Texture>& taken);
  void UseMainTexture(std::shared_ptr<engine::Texture> canvas);
  void UseBgTexture(std::shared_ptr<engine::Texture> canvas);
  /// Saves the picture and the background; `announce`: the level screen hears of it (UpdateImages).
  void SaveProgress(bool announce);
};

}  // namespace painting
