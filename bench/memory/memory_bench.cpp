// Memory: the real game, headless at 1920 x 1080 with SDL's software renderer (whose copies of the
// pictures live in the process, as llvmpipe's do), in a fresh process per plan: the menu alone (the
// baseline, 25 s from start-up) and a scripted demo run of each game. Prints each run's peak resident
// memory (VmHWM) as a ratio to the menu's in the same run, and what the game adds over the menu in
// screens' worth of pixels (1920 x 1080 x 4 bytes). The targets: the menu under 145 MiB, every game
// under 200 MiB, so a game at most 1.38 x the menu. Plans can be given as arguments (e.g. "jigsaw:1-3").
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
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
#include "game/scenes/game_scene.h"
#include "game/scenes/games_table.h"
#include "game/scenes/startup_scene.h"

namespace {

constexpr int kScreenWidth = 1920, kScreenHeight = 1080;
constexpr double kScreenBytes = double(kScreenWidth) * kScreenHeight * 4;

// This process's peak resident memory in bytes (0 when /proc cannot be read).
double PeakResidentBytes() {
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    if (key == "VmHWM:") {
      double kib = 0;
      status >> kib;
      return kib * 1024;
    }
    status.ignore(4096, '\n');
  }
  return 0;
}

// One step of 1/60 s; every sixth is drawn, as a window would draw it, so pictures reach the renderer
// (headless runs otherwise draw only for screenshots).
void StepAndDraw(engine::Engine& engine, long frame) {
  engine.Frame(1.0 / 60.0);
  if (frame % 6 == 0) engine::UiSystem::Get().Draw();
}

// Plays `plan` ("menu": 25 s from start-up without a touch) in this process; false when it got stuck.
bool PlayPlan(engine::Engine& engine, engine::NullWindow& window, const std::string& plan) {
  if (plan == "menu") {
    for (long frame = 0; frame < 25 * 60; ++frame) StepAndDraw(engine, frame);
    return true;
  }
  engine::SceneObject& object = engine.CreateScene("MemoryBench").CreateObject("DemoPlayer");
  object.SetActive(false);
  auto& player = object.AddComponent<demo::DemoPlayer>();
  player.plan = plan;
  player.window = &window;
  object.SetActive(true);
  for (long frame = 0; player.GetState() == demo::DemoPlayer::State::Running && frame < 60L * 60 * 20; ++frame)
    StepAndDraw(engine, frame);
  return player.GetState() == demo::DemoPlayer::State::Done;
}

// The child's side: plays one plan and writes its peak to `out`.
int RunOne(const std::string& plan, const std::string& out) {
  char folder[] = "/tmp/playroom-memory-XXXXXX";
  if (!::mkdtemp(folder)) return 2;
  engine::Application::SetDataDir(folder);
  engine::Resources::SetRoot(PLAYROOM_RES_DIR);
  engine::Log::SetEcho(false);
  bool done = false;
  {
    engine::Engine engine;
    auto& display = engine::UiSystem::Get();
    display.UseFonts(engine::sdl::CreateFontRasterizer());
    auto window = std::make_unique<engine::NullWindow>(engine::Vec2{kScreenWidth, kScreenHeight});
    engine::NullWindow& pointer = *window;
    display.UseWindow(std::move(window));
    display.UseDevice(engine::sdl::CreateSoftwareDevice(kScreenWidth, kScreenHeight));
    scenes::BuildStartupScene(engine.CreateScene("Startup"), scenes::BuildGameScene);
    scenes::RegisterDemoGames();
    done = PlayPlan(engine, pointer, plan);
    std::ofstream(out) << PeakResidentBytes() << "\n";
  }
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  return done ? 0 : 1;
}

// Runs `plan` in a fresh process; its peak in bytes, or a negative number when it failed.
double RunInChild(const char* self, const std::string& plan) {
  const std::string out = "/tmp/playroom-memory-peak-" + std::to_string(::getpid());
  std::fflush(stdout);
  const pid_t child = ::fork();
  if (child == 0) {
    std::vector<char*> args{const_cast<char*>(self), const_cast<char*>("--one"), const_cast<char*>(plan.c_str()),
                            const_cast<char*>(out.c_str()), nullptr};
    ::execv("/proc/self/exe", args.data());
    ::_exit(127);
  }
  int status = 0;
  const bool ok = child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  double peak = -1;
  std::ifstream(out) >> peak;
  std::filesystem::remove(out);
  return ok ? peak : -1;
}

}  // namespace

int main(int argc, char** argv) {
  engine::HeapSettings::KeepLargeBlocksMapped();  // as the game does
  ::setenv("SDL_VIDEODRIVER", "dummy", 0);
  ::setenv("SDL_AUDIODRIVER", "dummy", 0);
  if (argc == 4 && std::string(argv[1]) == "--one") return RunOne(argv[2], argv[3]);
  std::vector<std::string> plans(argv + 1, argv + argc);
  if (plans.empty())
    plans = {"jigsaw:1-3", "painting:1-2", "painting:25-25", "painting:37-37", "mixup:1-3", "putin:1-3"};
  const double menu = RunInChild(argv[0], "menu");
  if (menu <= 0) {
    std::printf("memory: the menu run failed\n");
    return 1;
  }
  const double mib = 1024.0 * 1024.0;
  std::printf("menu: peak resident %.1f MiB (the baseline), %.1f screens of pixels\n", menu / mib, menu / kScreenBytes);
  int failed = 0;
  for (const std::string& plan : plans) {
    const double peak = RunInChild(argv[0], plan);
    if (peak <= 0) {
      std::printf("%s: the run failed\n", plan.c_str());
      ++failed;
      continue;
    }
    std::printf("%s: peak resident %.1f MiB, %.3f x the menu, %+.1f screens of pixels over it\n", plan.c_str(),
                peak / mib, peak / menu, (peak - menu) / kScreenBytes);
  }
  return failed == 0 ? 0 : 1;
}
