// Speech: one word spoken by espeak-ng into samples, in a warm, slow, friendly voice. espeak-ng keeps
// state between utterances (and draws noise from rand()), so each word is spoken in a fresh child
// process: a clip's bytes never depend on what was spoken before it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace voices {

struct VoiceSettings {
  std::string voice;  // espeak-ng voice and variant: "en-us+f2"
  int rate = 125;     // words a minute (175 is espeak-ng's normal)
  int pitch = 68;     // 0..100, 50 normal
  int range = 70;     // pitch range 0..100, 50 normal
  /// The settings as one text, for the input hash.
  std::string Key() const;
};

struct Utterance {
  std::vector<std::int16_t> samples;  // mono
  int sampleRate = 0;
  bool voiceMissing = false;  // espeak-ng has no such voice
  std::string error;
  /// Set when espeak-ng read part of the text in another language (a letter or mark its voice has no
  /// rule for, which it then spells out by name): the phonemes it used.
  std::string foreignReading;
};

class Speech {
 public:
  /// Speaks `text` (UTF-8). Call only in a process that has not used espeak-ng before.
  static Utterance Speak(const VoiceSettings& settings, const std::string& text);
};

}  // namespace voices
