// playroom: the game's entry point. Parses the command line, sets up the engine and runs frames.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/backend/sdl2/audio_device_sdl.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/platform/command_line.h"
#include "engine/platform/resources.h"

namespace {

bool HasDisplay() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 && *x11) || (wayland && *wayland);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto cl = engine::CommandLine::Parse(args, error);
  if (!cl) {
    std::fprintf(stderr, "playroom: %s\n%s", error.c_str(), engine::CommandLine::Usage());
    return 2;
  }
  if (cl->help) {
    std::fputs(engine::CommandLine::Usage(), stdout);
    return 0;
  }
  if (!cl->logFile.empty() && !engine::Log::SetFile(cl->logFile)) {
    std::fprintf(stderr, "playroom: cannot write the log file %s\n", cl->logFile.c_str());
    return 2;
  }
  if (!cl->headless && !HasDisplay()) {
    std::fprintf(stderr,
                 "playroom: no display was found (neither DISPLAY nor WAYLAND_DISPLAY is set).\n"
                 "Run it headless instead, for example:\n"
                 "  ./play --headless --frames 120 --screenshot shots\n");
    return 2;
  }
  if (!cl->dataDir.empty()) engine::Application::SetDataDir(cl->dataDir);
  if (!cl->language.empty()) engine::Application::SetLanguageOverride(cl->language);
  engine::Resources::SetRoot(PLAYROOM_RES_DIR);

  engine::Engine engine;
  // Headless runs mix each frame's time into nothing (or --audio-out); windowed runs play on SDL's device.
  auto& audio = engine.GetModule<engine::AudioSystem>();
  if (!cl->headless) audio.UseDevice(engine::OpenSdlAudioDevice());
  audio.SetMuted(cl->mute);
  if ((!cl->audioLog.empty() && !audio.LogStartsTo(cl->audioLog)) ||
      (!cl->audioOut.empty() && !audio.RecordTo(cl->audioOut))) {
    std::fprintf(stderr, "playroom: cannot write the audio files given\n");
    return 2;
  }
  engine.CreateScene("Start");
  const double dt = 1.0 / 60.0;
  for (int frame = 0; cl->frames == 0 || frame < cl->frames; ++frame) engine.Frame(dt);
  engine::Log::Info("playroom: ran {} frames", cl->frames);
  return 0;
}
