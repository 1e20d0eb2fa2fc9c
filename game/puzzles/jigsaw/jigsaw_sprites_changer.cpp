#include "game/puzzles/jigsaw/jigsaw_sprites_changer.h"

#include "game/shell/global_di_handler.h"

namespace puzzles::jigsaw {

namespace {

void Show(const engine::Ref<engine::Image>& image, const content::SpriteRef& picture) {
  if (image) image->sprite = picture.Get();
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
