#include "game/content/pictures_saver.h"

#include <string>

#include "engine/core/run_state.h"
#include "game/content/images_manager.h"
#include "game/shell/const.h"

namespace content {

std::shared_ptr<engine::Texture> PicturesSaver::LoadPicture(int level, bool call) {
  auto picture = ImagesManager::LoadImage(std::to_string(level), shell::Const::RENDER_PATH);
  // Listeners apply the picture they are given: a level with nothing saved must not reach them.
  if (call && picture && onTextureLoaded.ListenerCount() > 0) onTextureLoaded.Invoke(picture, level);
  return picture;
}

std::shared_ptr<engine::Texture> PicturesSaver::LoadBgPicture(int level) {
  return ImagesManager::LoadImage(std::to_string(level), shell::Const::BG_PATH);
}

void PicturesSaver::SavePicture(const std::shared_ptr<engine::Texture>& /*picture*/, int /*level*/) {
  if (onSave.ListenerCount() > 0) onSave.Invoke();
}

namespace {
// The events live for the whole run; tests drop their listeners between cases.
const engine::RunState::Reset picturesSaverRunState{[] {
  PicturesSaver::onTextureLoaded.RemoveAllListeners();
  PicturesSaver::onSave.RemoveAllListeners();
}};
}  // namespace

}  // namespace content
