#include "game/puzzles/jigsaw/jigsaw_sprites_changer.h"

#include <algorithm>
#include <array>

#include "game/shell/global_di_handler.h"

namespace puzzles::jigsaw {

namespace {

void Show(const engine::Ref<engine::Image>& image, const content::SpriteRef& picture) {
  if (image) image->sprite = picture.Get();
}

// A picture the board stops showing leaves the renderer (and drops pixels its file gives back) before the
// next level's pictures are made, so the two levels' pictures are never held together; the records let
// the pictures themselves go once the new level has started.
void LetFinishedPictureGo(const engine::Ref<engine::Image>& image, const std::array<const engine::Texture*, 5>& kept) {
  if (!image || !image->sprite || !image->sprite->texture) return;
  engine::Texture& shown = *image->sprite->texture;
  if (std::find(kept.begin(), kept.end(), &shown) != kept.end()) return;
  shown.rendererData.reset();
  shown.ReleasePixels();
}

const engine::Texture* BoardTextureOf(const content::SpriteRef& picture) {
  auto sprite = picture.Get();
  return sprite ? sprite->texture.get() : nullptr;
}

void NoTouches(const engine::Ref<engine::Image>& image) {
  if (image) image->raycastTarget = false;
}

}  // namespace

void JigsawSpritesChanger::Awake() {
  shell::GlobalDIHandler::Resolve(deviceController);
}

void JigsawSpritesChanger::SetLevelSpriles(const content::SOJigsaw& level) {
  NoTouches(AllImage);
  NoTouches(PreImage);
  NoTouches(Background);
  const std::array<const engine::Texture*, 5> next{BoardTextureOf(level.AllImage), BoardTextureOf(level.TopLeft),
                                                   BoardTextureOf(level.TopRight), BoardTextureOf(level.BottomLeft),
                                                   BoardTextureOf(level.BottomRight)};
  for (const auto* image : {&Background, &TopLeft, &TopRight, &BottomLeft, &BottomRight, &AllImage, &PreImage})
    LetFinishedPictureGo(*image, next);
  // The board shows the whole picture under the pieces; the record's own Background is scenery for
  // other screens.
  Show(Background, level.AllImage);
  Show(TopLeft, level.TopLeft);
  Show(TopRight, level.TopRight);
  Show(BottomLeft, level.BottomLeft);
  Show(BottomRight, level.BottomRight);
  Show(AllImage, level.AllImage);
  Show(PreImage, level.AllImage);
}

}  // namespace puzzles::jigsaw
