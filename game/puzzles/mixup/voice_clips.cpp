/*
 * Finds the voice clip for a name by trying up to three resource paths and returning the first
 * that loads. Load asks CurrentLanguage only when the caller passes no language, and each failure
 * logs one line and returns null.
 */
#include "game/puzzles/mixup/voice_clips.h"

#include <vector>

#include "engine/core/log.h"
#include "engine/platform/resources.h"
#include "game/localization/localization_manager.h"
#include "game/shell/global_di_handler.h"

namespace puzzles::mixup {

std::string VoiceClips::CurrentLanguage() {
  auto* manager = shell::GlobalDIHandler::GetItem<localization::LocalizationManager>();
  std::string code = manager ? manager->CurrentLanguageCode : localization::LocalizationManager::GetLanguageCode();
  return code.empty() ? "en" : code;
}

std::shared_ptr<engine::AudioClip> VoiceClips::Load(std::string_view name, std::string language) {
  if (name.empty()) {
    engine::Log::Error("Mixup voice line: the board names no clip; the level plays without it");
    return nullptr;
  }
  // A name is a clip name, not a path: nothing outside the sound folders is loaded.
  if (name.find("..") != std::string_view::npos || name.front() == '/') {
    engine::Log::Error("Mixup voice line \"{}\" is not a clip name; the level plays without it", name);
    return nullptr;
  }
  if (language.empty()) language = CurrentLanguage();
  // With "de" and "lion" this tries Sounds/de/lion, then Sounds/en/lion, then Sounds/lion. English
  // adds no second English path, and the log below names only the first path tried.
  std::vector<std::string> paths = {"Sounds/" + language + "/" + std::string(name)};
  if (language != "en") paths.push_back("Sounds/en/" + std::string(name));
  paths.push_back("Sounds/" + std::string(name));
  for (const std::string& path : paths)
    if (auto clip = engine::Resources::TryLoad<engine::AudioClip>(path)) return clip;
  engine::Log::Error("Mixup voice line \"{}\" is missing ({}); the level plays without it", name, paths.front());
  return nullptr;
}

}  // namespace puzzles::mixup
