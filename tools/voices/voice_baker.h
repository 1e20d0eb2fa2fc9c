// VoiceBaker: speaks the name of every Mixup drawing in every language the game carries, into
// "<out>/<lang>/Voice_<drawing>.ogg" (Ogg Vorbis, levelled like the effects). A manifest of input
// hashes ("<out>/.voices") keeps unchanged clips; each clip is spoken in a child process of its own,
// several at a time. A language without an espeak-ng voice, or without a word for a drawing, bakes no
// clip for it (with a line on stderr): the game then plays the English one.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tools/voices/speech.h"

namespace voices {

struct VoiceLanguage {
  std::string code;  // "en", the folder under Sounds/ and the word table's name
  VoiceSettings settings;
};

struct VoiceBakeRequest {
  std::filesystem::path names;   // the word tables' folder (assets/pictures/names)
  std::filesystem::path levels;  // the Mixup level file (assets/levels/mixup.json): which drawings speak
  std::filesystem::path out;     // the resources' Sounds folder
  std::vector<VoiceLanguage> languages;
  unsigned workers = 8;
};

struct VoiceBakeReport {
  int baked = 0, upToDate = 0, missing = 0, failed = 0;
};

class VoiceBaker {
 public:
  /// The eight languages with their voices: English first (the fallback), then de, fr, es, pt, ru, ar, he.
  static std::vector<VoiceLanguage> GameLanguages();
  /// Bakes what changed; `failed` counts clips that could not be made (the rest are still written).
  static VoiceBakeReport Bake(const VoiceBakeRequest& request);
};

}  // namespace voices
