// Soak: a process per game plays the demo through 96 of its levels (or the plans given as arguments,
// e.g. "jigsaw:1-96") and prints its resident memory at the start of every level, as a ratio to its
// value at the start of level 3, so that a game whose memory grows with every new level shows at once.
// The target: the ratio after level 96 within 1.05.
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "engine/backend/null/null_window.h"
#include "engine/backend/sdl2/sdl_backends.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/platform/heap_settings.h"
#include "engine/platform/resources.h"
#include "engine/ui/ui_system.h"
#include "game/demo/demo_player.h"
#include "game/flow/scene_controller.h"
#include "game/scenes/game_scene.h"
#include "game/scenes/games_table.h"
#include "game/scenes/startup_scene.h"

namespace {

double SoakResidentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return double(resident) * double(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Plays `plan`, sampling memory whenever the current level changes; false when the demo got stuck.
bool SoakPlay(engine::Engine& engine, engine::NullWindow& window, const std::string& plan) {
  engine::SceneObject& object = engine.CreateScene("Soak").CreateObject("DemoPlayer");
  object.SetActive(false);
  auto& player = object.AddComponent<demo::DemoPlayer>();
  player.plan = plan;
  player.window = &window;
  object.SetActive(true);
  std::vector<double> perLevel;
  std::vector<std::size_t> cached;  // assets in the resource cache, to tell a cache leak from another
  int shown = -1;
  for (long frame = 0; player.GetState() == demo::DemoPlayer::State::Running && frame < 60L * 60 * 60; ++frame) {
    engine.Frame(1.0 / 60.0);
    if (flow::SceneController::currentLevel != shown) {
      shown = flow::SceneController::currentLevel;
      perLevel.push_back(SoakResidentMegabytes());
      cached.push_back(engine::Resources::CachedCount());
    }
  }
  // The first sample is the level screen's; from then on one per level start.
  std::printf("\n%s: resident memory at each level start (ratio to level 3)\n", plan.c_str());
  const double base = perLevel.size() > 3 ? perLevel[3] : 0;
  for (std::size_t i = 1; i < perLevel.size(); ++i)
    std::printf("  level %3zu  %8.1f MB  x%.3f  %4zu cached assets\n", i, perLevel[i], base > 0 ? perLevel[i] / base : 0.0,
                cached[i]);
  if (base > 0) std::printf("%s: level %zu / level 3 = %.3f\n", plan.c_str(), perLevel.size() - 1, perLevel.back() / base);
  const bool done = player.GetState() == demo::DemoPlayer::State::Done;
  if (!done) std::printf("%s: stuck at %s\n", plan.c_str(), player.Where().c_str());
  object.SetActive(false);
  return done;
}

}  // namespace

int main(int argc, char** argv) {
  engine::HeapSettings::KeepLargeBlocksMapped();  // as the game does
  ::setenv("SDL_VIDEODRIVER", "dummy", 0);
  ::setenv("SDL_AUDIODRIVER", "dummy", 0);
  std::vector<std::string> plans(argv + 1, argv + argc);
  if (plans.empty()) plans = {"jigsaw:1-96", "mixup:1-96", "putin:1-96", "painting:1-96"};
  if (plans.size() > 1) {
    // Each game in a fresh process of its own, as the demo starts from the loading screen.
    int failed = 0;
    for (const std::string& plan : plans) {
      std::fflush(stdout);
      const pid_t child = ::fork();
      if (child == 0) {
        std::vector<char*> args{argv[0], const_cast<char*>(plan.c_str()), nullptr};
        ::execv("/proc/self/exe", args.data());
        ::_exit(127);
      }
      int status = 0;
      if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) ++failed;
    }
    return failed == 0 ? 0 : 1;
  }
  char folder[] = "/tmp/playroom-soak-XXXXXX";
  if (!::mkdtemp(folder)) return 2;
  engine::Application::SetDataDir(folder);
  engine::Resources::SetRoot(PLAYROOM_RES_DIR);
  engine::Log::SetEcho(false);

  engine::Engine engine;
  auto& display = engine::UiSystem::Get();
  display.UseFonts(engine::sdl::CreateFontRasterizer());
  auto window = std::make_unique<engine::NullWindow>(engine::Vec2{1280, 800});
  engine::NullWindow& pointer = *window;
  display.UseWindow(std::move(window));
  display.UseDevice(engine::sdl::CreateSoftwareDevice(1280, 800));
  scenes::BuildStartupScene(engine.CreateScene("Startup"), scenes::BuildGameScene);
  scenes::RegisterDemoGames();
  const bool done = SoakPlay(engine, pointer, plans[0]);
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  return done ? 0 : 1;
}
