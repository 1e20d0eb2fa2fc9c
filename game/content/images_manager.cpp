/*
 * Stores painted pictures as PNG files under the persistent data folder and loads them again. Both
 * kinds of save first prepare the folders and then go through Save, which refuses to write while
 * the preferences are read-only. The class has only static methods and keeps no state between
 * calls.
 */
#include "game/content/images_manager.h"

#include "engine/core/log.h"
#include "engine/gfx/pixel_ops.h"
#include "engine/gfx/png_codec.h"
#include "engine/platform/application.h"
#include "engine/platform/prefs.h"
#include "game/shell/const.h"

namespace content {

using shell::Const;

std::filesystem::path ImagesManager::FolderPath(std::string_view folder) {
  return engine::Application::PersistentDataPath() / std::filesystem::path(folder);
}

void ImagesManager::HandleFolders(std::string_view folder) {
  const std::filesystem::path path = FolderPath(folder);
  // The error code overloads report failures here instead of throwing, so a folder that cannot be
  // made costs a log line and the game goes on.
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) return;
  // False without an error means the folder exists after all, for instance created since the check
  // above; nothing is logged then.
  if (std::filesystem::create_directories(path, ec))
    engine::Log::Info("Directory {} created", path.string());
  else if (ec)
    engine::Log::Error("Directory {} cannot be created: {}", path.string(), ec.message());
}

void ImagesManager::InitFolders() {
  // A save cut off (the game killed mid-write) leaves "<level>.png.tmp" beside the pictures; the game
  // holding the data folder clears them (a second game only reads, and may not touch the first's saves).
  for (std::string_view folder : {Const::RENDER_PATH, Const::ICONS_PATH, Const::IMAGES_PATH, Const::BG_PATH}) {
    HandleFolders(folder);
    // Must not run while read-only: the temporary files may belong to a save the other game is
    // still writing.
    if (!engine::Prefs::IsReadOnly()) engine::PngCodec::RemoveUnfinishedSaves(FolderPath(folder));
  }
}

bool ImagesManager::Save(std::string_view name, const engine::Texture& tex, std::string_view folder) {
  if (engine::Prefs::IsReadOnly()) return false;  // another game owns the data folder
  return engine::PngCodec::SaveAtomically(tex, FolderPath(folder) / (std::string(name) + ".png"));
}

void ImagesManager::SaveImage(std::string_view name, const engine::Texture& tex, bool resize) {
  InitFolders();
  const int size = int(Const::size.x);
  // Declared outside the condition because `picture` may refer to it until both saves are done.
  std::shared_ptr<engine::Texture> resized;
  if (resize) resized = Resize(tex, size, int(Const::size.y));
  const engine::Texture& picture = resized ? *resized : tex;
  Save(name, picture, Const::RENDER_PATH);
  // Made from the picture just saved, so the icon matches it whether or not it was rescaled.
  Save(name, *Resize(picture, 480, 480), Const::ICONS_PATH);
}

void ImagesManager::SaveBgImage(std::string_view name, const engine::Texture& tex) {
  InitFolders();
  Save(name, tex, Const::BG_PATH);
}

std::shared_ptr<engine::Texture> ImagesManager::Resize(const engine::Texture& source, int newWidth, int newHeight) {
  auto out = std::make_shared<engine::Texture>(newWidth, newHeight);
  out->filter = engine::FilterMode::Point;
  engine::PixelOps::ResizeNearest(source.View(), out->View());
  // The last row is included: a height of 480 marks rows 0 to 479. The pixels were written
  // straight into the view, so the rows are marked before Apply.
  out->MarkRowsDirty(0, newHeight - 1);
  out->Apply();
  return out;
}

std::shared_ptr<engine::Texture> ImagesManager::LoadImage(std::string_view name, std::string_view folder) {
  HandleFolders(Const::RENDER_PATH);
  HandleFolders(Const::ICONS_PATH);
  HandleFolders(Const::IMAGES_PATH);
  const std::filesystem::path file = FolderPath(folder) / (std::string(name) + ".png");
  std::error_code ec;
  // A picture not painted yet is an ordinary case, so it returns null here without reaching the
  // decoder or the log.
  if (!std::filesystem::is_regular_file(file, ec)) return nullptr;
  return engine::PngCodec::Load(file);
}

}  // namespace content
