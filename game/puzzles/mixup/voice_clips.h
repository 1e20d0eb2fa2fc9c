// VoiceClips: finds a Mixup level's spoken name. The clip lies at "Sounds/<language>/<name>", with
// English at "Sounds/en/<name>" when the current language has none, and "Sounds/<name>" before that.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/audio_clip.h"

namespace puzzles::mixup {

class VoiceClips {
 public:
  /// The clip `name` in `language` (a code such as "de"; empty: the game's current language), else in
  /// English, else unsorted; null, with one log line naming it, when there is none or `name` is empty.
  static std::shared_ptr<engine::AudioClip> Load(std::string_view name, std::string language = {});
  /// The game's current language code ("en" when none is known).
  static std::string CurrentLanguage();
};

}  // namespace puzzles::mixup
