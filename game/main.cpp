// playroom: the game's entry point. Parses the command line, sets up the engine and runs frames.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/backend/null/null_window.h"
#include "engine/backend/sdl2/audio_device_sdl.h"
#include "engine/backend/sdl2/sdl_backends.h"
#include "engine/backend/sdl2/sdl_url_opener.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/platform/application.h"
#include "engine/platform/command_line.h"
#include "engine/platform/data_folder_lock.h"
#include "engine/platform/device_locale.h"
#include "engine/platform/heap_settings.h"
#include "engine/platform/prefs.h"
#include "engine/platform/resource_root.h"
#include "engine/platform/resources.h"
#include "engine/platform/screen.h"
#include "engine/ui/frame_loop.h"
#include "engine/ui/ui_system.h"
#include "game/demo/demo_player.h"
#include "game/scenes/game_scene.h"
#include "game/scenes/games_table.h"
#include "game/scenes/startup_scene.h"
#include "game/ui/safe_area2.h"

namespace {

bool HasDisplay() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 && *x11) || (wayland && *wayland);
}

/// Plays `--autoplay PLAN` through pointer input — headless at fixed frames, in a window at real speed so
/// that a parent can watch it: 0 when the plan is done, 1 when it got stuck or the window was closed.
int RunDemo(engine::Engine& engine, const engine::CommandLine& cl) {
  if (!demo::DemoPlayer::IsKnownPlan(cl.autoplay)) {
    engine::Log::Error("playroom: no plan \"{}\"; the plans are menu-tour, parents and GAME:FIRST-LAST "
                       "(GAME one of putin, mixup, jigsaw, painting; e.g. mixup:1-3)",
                       cl.autoplay);
    return 2;
  }
  engine::SceneObject& object = engine.CreateScene("Demo").CreateObject("DemoPlayer");
  object.SetActive(false);
  auto& player = object.AddComponent<demo::DemoPlayer>();
  player.plan = cl.autoplay;
  player.screenshotDir = cl.screenshotDir;
  player.window = &engine::UiSystem::Get().GetWindow();
  object.SetActive(true);
  // A frame cap keeps a game that stops answering from running forever (--frames raises it).
  const int cap = cl.frames > 0 ? cl.frames : 60 * 600;
  const auto running = [&player] { return player.GetState() == demo::DemoPlayer::State::Running; };
  const int frames = engine::FrameLoop::Run(engine, {.frames = cap, .screenshotDir = {}}, [&] { return !running(); });
  if (running() && engine::UiSystem::Get().QuitRequested())
    engine::Log::Error("demo: the window was closed before the plan \"{}\" finished", cl.autoplay);
  else if (running())
    engine::Log::Error("demo: stuck: the plan did not finish within {} frames", cap);
  engine::Log::Info("playroom: ran {} frames", frames);
  return player.GetState() == demo::DemoPlayer::State::Done ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  engine::HeapSettings::KeepLargeBlocksMapped();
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
  if (cl->version) {
    std::printf("playroom %s\n", PLAYROOM_VERSION);
    return 0;
  }
  if (!cl->logFile.empty() && !engine::Log::SetFile(cl->logFile)) {
    std::fprintf(stderr, "playroom: cannot write the log file %s\n", cl->logFile.c_str());
    return 2;
  }
  // Without a display the game runs headless, which needs a number of frames to end.
  const bool headless = cl->headless || !HasDisplay();
  if (!cl->headless && !HasDisplay() && cl->frames == 0 && cl->autoplay.empty()) {
    std::fprintf(stderr,
                 "playroom: no display was found (neither DISPLAY nor WAYLAND_DISPLAY is set).\n"
                 "Run it headless instead, for example:\n"
                 "  ./play --headless --frames 120 --screenshot shots\n");
    return 2;
  }
  if (!cl->dataDir.empty()) engine::Application::SetDataDir(cl->dataDir);
  // One game per data folder: a second one writing the same progress would overwrite the first one's.
  engine::DataFolderLock::Outcome lockOutcome{};
  std::string lockWhy;
  const auto folderLock = engine::DataFolderLock::Acquire(engine::Application::ConfigPath(), lockOutcome, lockWhy);
  if (lockOutcome == engine::DataFolderLock::Outcome::HeldElsewhere) {
    std::fprintf(stderr, "playroom: the game is already running with the data folder %s; this one plays but saves "
                         "nothing\n", engine::Application::ConfigPath().c_str());
    engine::Log::Error("playroom: the game is already running with this data folder ({}); this one saves nothing",
                       lockWhy);
    engine::Prefs::SetReadOnly(true);
  } else if (lockOutcome == engine::DataFolderLock::Outcome::Failed) {
    engine::Log::Error("playroom: the data folder cannot be locked ({}); another game on it could overwrite saves",
                       lockWhy);
  }
  // The game's language follows the locales SDL reports (LANGUAGE, LC_ALL, LC_MESSAGES, LANG), or --lang.
  engine::DeviceLocale::SetSource(engine::sdl::PreferredLocales);
  if (!cl->language.empty()) engine::DeviceLocale::SetOverride(cl->language);
  // Installed, the resources are beside the program (or in XDG_DATA_DIRS); in the build tree, its res folder.
  const char* dataDirs = std::getenv("XDG_DATA_DIRS");
  auto resources = engine::FindResourceRoot(engine::ExecutablePath(), dataDirs ? dataDirs : "", PLAYROOM_BUILD_DIR,
                                            PLAYROOM_RES_DIR);
  if (!resources) {
    std::fprintf(stderr, "playroom: the game's pictures and sounds were not found (share/playroom beside the "
                         "program, or playroom/ in a folder of XDG_DATA_DIRS); is it installed completely?\n");
    return 2;
  }
  engine::Resources::SetRoot(*resources);
  if (!cl->device.empty()) {
    if (!engine::Screen::SimulateDevice(cl->device)) return 2;
    ui::SafeArea2::Sim = ui::SafeArea2::SimFromDeviceName(cl->device);
  }

  // A fresh deal every run; --seed repeats one (the seed is logged so that any run can be repeated).
  const std::uint32_t seed =
      cl->seed ? *cl->seed
               : std::uint32_t(std::chrono::high_resolution_clock::now().time_since_epoch().count() & 0xffffffffu);
  engine::Random::InitState(seed);
  engine::Log::Info("playroom: random seed {}", seed);

  engine::Engine engine;
  auto& display = engine::UiSystem::Get();
  display.UseFonts(engine::sdl::CreateFontRasterizer());
  const engine::DeviceProfile* device = engine::Screen::SimulatedDevice();
  bool windowed = false;
  if (!headless) {
    // The loading screen's pictures decode on workers while the window and its renderer come up.
    scenes::PrefetchStartupPictures();
    engine::sdl::WindowOptions options{.width = cl->windowWidth, .height = cl->windowHeight, .fullscreen = cl->fullscreen};
    if (device) {
      // The device's picture, letterboxed into the window: one of the asked size, or else one of the
      // default width in the device's shape.
      options.logicalWidth = device->width;
      options.logicalHeight = device->height;
      if (!cl->windowSizeGiven) options.height = std::max(64, cl->windowWidth * device->height / device->width);
    }
    if (auto window = engine::sdl::OpenWindow(options)) {
      display.UseWindow(std::move(window->window));
      display.UseDevice(std::move(window->device));
      display.UseClock(engine::sdl::CreateClock());
      // Only a run with a desktop opens links; headless runs keep the opener that records them.
      engine::Application::UseUrlOpener(engine::sdl::CreateUrlOpener());
      windowed = true;
    } else if (cl->frames == 0 && cl->autoplay.empty()) {
      std::fprintf(stderr, "playroom: the window did not open; run with --headless --frames N instead\n");
      return 2;
    }
  }
  if (!windowed) {
    // A narrow window shows the landscape game letterboxed; headless, the picture is that area itself.
    engine::Vec2 size = device ? engine::Vec2{float(device->width), float(device->height)}
                               : engine::Window::LandscapeArea({float(cl->windowWidth), float(cl->windowHeight)});
    display.UseWindow(std::make_unique<engine::NullWindow>(size));
    display.UseDevice(engine::sdl::CreateSoftwareDevice(int(size.x), int(size.y)));
  }
  // Headless runs mix each frame's time into nothing (or --audio-out); windowed runs play on SDL's device.
  auto& audio = engine.GetModule<engine::AudioSystem>();
  // The sound device opens on a worker once the first frame is on screen: finding no sound card can take a
  // tenth of a second that would otherwise hold a frame of the loading screen. A recorded mix needs its
  // device from the start.
  if (windowed && cl->audioOut.empty()) {
    // The phase runs copies of its hooks: the flag lives outside them.
    engine.AddPhaseHook(engine::FramePhase::Render, 1, [&audio, &display, opened = std::make_shared<bool>(false)] {
      if (*opened || display.FramesPresented() == 0) return;
      *opened = true;
      audio.UseDeviceOpenedOnWorker(engine::OpenSdlAudioDevice);
    });
  } else if (windowed) {
    audio.UseDevice(engine::OpenSdlAudioDevice());
  }
  audio.SetMuted(cl->mute);
  if ((!cl->audioLog.empty() && !audio.LogStartsTo(cl->audioLog)) ||
      (!cl->audioOut.empty() && !audio.RecordTo(cl->audioOut))) {
    std::fprintf(stderr, "playroom: cannot write the audio files given\n");
    return 2;
  }
  // The loading screen, which loads the game scene behind its bar and hands the menu over to it.
  scenes::BuildStartupScene(engine.CreateScene("Startup"), scenes::BuildGameScene);
  if (!cl->autoplay.empty()) {
    scenes::RegisterDemoGames();
    return RunDemo(engine, *cl);
  }
  int frames = engine::FrameLoop::Run(engine, {.frames = cl->frames, .screenshotDir = cl->screenshotDir});
  engine::Log::Info("playroom: ran {} frames", frames);
  return 0;
}
