/*
 * Drives espeak-ng through one utterance: start the library, choose the voice, set its parameters,
 * register the callback, synthesize, then ask for the phonemes. Samples arrive through a C
 * callback that appends to the vector named by a file-level pointer, so only one utterance can be
 * collected at a time. Failures are reported in the returned value.
 */
#include "tools/voices/speech.h"

#include <espeak-ng/speak_lib.h>

#include <cstdlib>

namespace voices {
namespace {

// Points at the running utterance's samples during synthesis and is null otherwise, when the
// callback drops what it gets.
std::vector<std::int16_t>* speech_out = nullptr;

// espeak-ng passes a null `wav` at the end of synthesis; returning 0 tells it to continue.
int CollectSpeech(short* wav, int count, espeak_EVENT*) {
  if (wav && speech_out) speech_out->insert(speech_out->end(), wav, wav + count);
  return 0;
}

}  // namespace

// For example "en-us+f2|125|68|70"; a change to this format changes every clip's hash.
std::string VoiceSettings::Key() const {
  return voice + "|" + std::to_string(rate) + "|" + std::to_string(pitch) + "|" + std::to_string(range);
}

Utterance Speech::Speak(const VoiceSettings& settings, const std::string& text) {
  Utterance u;
  u.sampleRate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
  if (u.sampleRate <= 0) {
    u.error = "espeak-ng does not start (is espeak-ng-data installed?)";
    return u;
  }
  if (espeak_SetVoiceByName(settings.voice.c_str()) != EE_OK) {
    u.voiceMissing = true;
    return u;
  }
  espeak_SetParameter(espeakRATE, settings.rate, 0);
  espeak_SetParameter(espeakPITCH, settings.pitch, 0);
  espeak_SetParameter(espeakRANGE, settings.range, 0);
  std::srand(0x564F4943);  // "VOIC": the noise sources' seed, fixed for reproducible bytes
  speech_out = &u.samples;
  espeak_SetSynthCallback(&CollectSpeech);
  const espeak_ERROR e =
      espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, nullptr);
  speech_out = nullptr;
  if (e != EE_OK) u.error = "espeak-ng could not speak \"" + text + "\"";
  else if (u.samples.empty()) u.error = "espeak-ng said nothing for \"" + text + "\"";
  // The phonemes show a switch of language as "(en)"; a word of the table should never need one.
  std::string phonemes;
  // Each call handles one clause and moves `at` forward, setting it to null after the last, which
  // ends the loop.
  for (const void* at = text.c_str(); at;) {
    const char* clause = espeak_TextToPhonemes(&at, espeakCHARS_UTF8, 0);
    if (clause) phonemes += clause;
  }
  if (phonemes.find('(') != std::string::npos) u.foreignReading = phonemes;
  return u;
}

}  // namespace voices
