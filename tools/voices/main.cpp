// playroom_voices --names DIR --levels FILE --out DIR [--stamp FILE] [--languages en,de,...]: speaks every
// Mixup drawing's name in each language into OUT/<lang>/Voice_<drawing>.ogg, redoing only what changed,
// and touches the stamp when every clip that can be made was made.
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>

#include "tools/voices/voice_baker.h"

int main(int argc, char** argv) {
  voices::VoiceBakeRequest request;
  request.languages = voices::VoiceBaker::GameLanguages();
  std::string stamp, only;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string_view a = argv[i];
    if (a == "--names") request.names = argv[i + 1];
    else if (a == "--levels") request.levels = argv[i + 1];
    else if (a == "--out") request.out = argv[i + 1];
    else if (a == "--stamp") stamp = argv[i + 1];
    else if (a == "--languages") only = argv[i + 1];
    else {
      std::fprintf(stderr, "playroom_voices: unknown option %s\n", argv[i]);
      return 2;
    }
  }
  if (request.names.empty() || request.levels.empty() || request.out.empty()) {
    std::fprintf(stderr, "playroom_voices: --names, --levels and --out are required\n");
    return 2;
  }
  if (!only.empty()) {
    // Keeps the listed languages, in the game's order (the first listed is still the fallback).
    std::vector<voices::VoiceLanguage> kept;
    for (const auto& l : request.languages)
      if (("," + only + ",").find("," + l.code + ",") != std::string::npos) kept.push_back(l);
    request.languages = kept;
  }
  if (request.languages.empty()) {
    std::fprintf(stderr, "playroom_voices: no known language in --languages %s\n", only.c_str());
    return 2;
  }
  request.workers = std::max(1u, std::min(std::thread::hardware_concurrency(), 8u));
  const auto start = std::chrono::steady_clock::now();
  const voices::VoiceBakeReport r = voices::VoiceBaker::Bake(request);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("voices: %d spoken, %d up to date, %d left to the fallback, %d failed (%.1f s)\n", r.baked, r.upToDate,
              r.missing, r.failed, seconds);
  if (r.failed) return 1;
  if (!stamp.empty()) std::ofstream(stamp, std::ios::trunc) << "voices\n";
  return 0;
}
