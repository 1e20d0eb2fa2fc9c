// The real game killed (SIGKILL) at random moments while it plays the Jigsaw levels and while it saves a
// painting, then started again on the same data folder, round after round. After every kill the folder
// must load with the game's own readers: the preference file parses, every tagged value keeps its tag,
// no level's completion count goes down, and each saved picture decodes (or is not there at all).
// The moments are drawn from a fixed seed, so a failing round repeats; PLAYROOM_KILL_ROUNDS asks for
// more rounds than the suite's dozen.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/gfx/png_codec.h"
#include "engine/platform/prefs.h"
#include "game/content/pictures_saver.h"
#include "game/save/save_manager.h"
#include "game/shell/base/game_type.h"
#include "game/shell/const.h"
#include "tests/support/temp_data_dir.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using save::SaveManager;

// How a round chooses its moment: after a random time of play, or a few milliseconds after the game
// has started writing a finished painting.
enum class Moment { DuringPlay, DuringPaintingSave };

struct Round {
  shell::GameType game;
  Moment moment;
};
const Round kRoundKinds[] = {
    {shell::Jigsaw, Moment::DuringPlay},
    {shell::Painting, Moment::DuringPaintingSave},
    {shell::Painting, Moment::DuringPlay},
};
// A painting round takes a level that no round has painted yet: a page that is already coloured in
// cannot be finished again, so the demo would never get as far as saving it.
constexpr int kFirstFreshPainting = 2;
constexpr int kFreshPaintings = 20;

struct GameProcess {
  pid_t pid = -1;
  int output = -1;  // read end of the game's stdout and stderr
};

GameProcess StartGame(const fs::path& dir, const std::string& plan, unsigned seed) {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
  std::vector<std::string> args = {PLAYROOM_GAME, "--headless",  "--mute", "--autoplay", plan,
                                   "--data",      dir.string(), "--seed", std::to_string(seed)};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  GameProcess game;
  if (::posix_spawn(&game.pid, PLAYROOM_GAME, &actions, nullptr, argv.data(), environ) != 0) game.pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[1]);
  game.output = fds[0];
  return game;
}

struct Outcome {
  bool killed = false;  // false: the plan ended before the moment came
};

// Pictures being written: the game writes "<level>.png.tmp" and renames it into place when complete,
// so a killed save leaves its temporary file behind (until the next game on the folder clears it).
std::set<fs::path> PicturesBeingWritten(const fs::path& dir) {
  std::set<fs::path> files;
  for (std::string_view folder : {shell::Const::RENDER_PATH, shell::Const::ICONS_PATH, shell::Const::BG_PATH}) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir / folder, ec))
      if (entry.path().extension() == ".tmp") files.insert(entry.path());
  }
  return files;
}

// A picture began to be written at `since` or later (and is not complete yet).
bool PictureBeingWrittenSince(const fs::path& dir, fs::file_time_type since) {
  for (const fs::path& file : PicturesBeingWritten(dir)) {
    std::error_code ec;
    const fs::file_time_type written = fs::last_write_time(file, ec);
    if (!ec && written >= since) return true;
  }
  return false;
}

// Drains the game's output until the moment comes, then kills it. A play round waits `delayMs` from the
// start; a painting-save round watches the picture folders and kills `delayMs` after a picture starts
// being written (or after ten seconds, if none ever is).
Outcome KillAtTheMoment(GameProcess& game, const fs::path& dir, Moment moment, int delayMs, fs::file_time_type started) {
  const bool watching = moment == Moment::DuringPaintingSave;
  bool armed = !watching;
  auto deadline = Clock::now() + std::chrono::milliseconds(delayMs);
  const auto giveUp = Clock::now() + std::chrono::seconds(10);
  while (true) {
    const auto now = Clock::now();
    if ((armed && now >= deadline) || now >= giveUp) break;
    if (!armed && PictureBeingWrittenSince(dir, started)) {
      armed = true;
      deadline = now + std::chrono::milliseconds(delayMs);
      continue;
    }
    const auto wait = armed ? deadline - now : std::chrono::milliseconds(1);
    pollfd p{game.output, POLLIN, 0};
    if (::poll(&p, 1, int(std::chrono::duration_cast<std::chrono::milliseconds>(wait).count()) + 1) <= 0) continue;
    char buffer[4096];
    const ssize_t n = ::read(game.output, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;  // the game ended by itself
  }
  Outcome out;
  out.killed = ::kill(game.pid, SIGKILL) == 0;
  int status = 0;
  ::waitpid(game.pid, &status, 0);
  out.killed = out.killed && WIFSIGNALED(status);
  ::close(game.output);
  return out;
}

// Completion counts of every level of every game, as the game reads them.
using Progress = std::map<std::pair<int, int>, int>;
Progress ReadProgress() {
  Progress progress;
  for (int game : {int(shell::Merge), int(shell::PutIn), int(shell::Jigsaw), int(shell::Painting)})
    for (int level = 1; level <= SaveManager::LEVEL_COUNT; ++level)
      progress[{game, level}] = SaveManager::NumberOfCompletes(game, level);
  return progress;
}

int Total(const Progress& p) {
  int total = 0;
  for (const auto& [key, count] : p) total += count;
  return total;
}

// Every picture the game saved: "<level>.png" in its folders, which must decode; anything else there
// (a temporary file of a killed save) must not look like a picture of a level.
void CheckPictures(const fs::path& dir, const std::string& round, int& pictures) {
  const std::regex levelPicture(R"(\d+\.png)");
  for (std::string_view folder : {shell::Const::RENDER_PATH, shell::Const::ICONS_PATH, shell::Const::BG_PATH}) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir / folder, ec)) {
      const std::string name = entry.path().filename().string();
      if (!std::regex_match(name, levelPicture)) continue;
      auto texture = engine::PngCodec::Load(entry.path());
      ASSERT_TRUE(texture && texture->Width() > 0 && texture->Height() > 0)
          << round << ": " << entry.path() << " does not decode";
      ++pictures;
      if (folder == shell::Const::RENDER_PATH) {
        const int level = std::stoi(name);
        EXPECT_TRUE(content::PicturesSaver::LoadPicture(level, false))
            << round << ": the game cannot load its picture of level " << level;
        if (fs::exists(dir / shell::Const::BG_PATH / name)) {
          EXPECT_TRUE(content::PicturesSaver::LoadBgPicture(level)) << round << ": background " << level;
        }
      }
    }
  }
}

int RoundsToRun() {
  const char* env = std::getenv("PLAYROOM_KILL_ROUNDS");
  const int rounds = env ? std::atoi(env) : 0;
  return rounds > 0 ? rounds : 12;
}

// Runs the game with `plan` until it ends by itself; false if it did not end well within `seconds`.
bool RunToTheEnd(const fs::path& dir, const std::string& plan, unsigned seed, int seconds) {
  GameProcess game = StartGame(dir, plan, seed);
  if (game.pid <= 0) return false;
  const auto giveUp = Clock::now() + std::chrono::seconds(seconds);
  char buffer[4096];
  bool ended = false;
  while (Clock::now() < giveUp) {
    pollfd p{game.output, POLLIN, 0};
    if (::poll(&p, 1, 100) <= 0) continue;
    const ssize_t n = ::read(game.output, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ended = true;
      break;
    }
  }
  if (!ended) ::kill(game.pid, SIGKILL);
  int status = 0;
  ::waitpid(game.pid, &status, 0);
  ::close(game.output);
  return ended && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// What the game left in the data folder, read with the game's own readers; fails the test when a file
// does not load, a tag does not hold, a level's count went down since `before` or a picture is broken.
class FolderCheck {
 public:
  explicit FolderCheck(fs::path dir) : dir_(std::move(dir)), progress_(ReadProgress()) {}

  void After(const std::string& what) {
    SCOPED_TRACE(what);
    engine::Log::Capture log;
    // The preference file parses as it stands on disk (absent before the first save).
    const fs::path prefsFile = dir_ / "prefs.json";
    if (fs::exists(prefsFile)) {
      const auto doc = nlohmann::json::parse(std::ifstream(prefsFile), nullptr, false);
      ASSERT_FALSE(doc.is_discarded()) << "prefs.json does not parse";
    }
    engine::Prefs::Reload();
    // Every stored progress text carries its own tag.
    for (int game : {int(shell::Merge), int(shell::PutIn), int(shell::Jigsaw), int(shell::Painting)}) {
      const std::string key(SaveManager::KeyName(SaveManager::GetLevelProgressKey(game)));
      if (!engine::Prefs::HasKey(key)) continue;
      const auto tag = SaveManager::ComputeTag(SaveManager::SaveTypes::String, key, engine::Prefs::GetString(key));
      ASSERT_TRUE(tag);
      EXPECT_EQ(engine::Prefs::GetString(SaveManager::TagKey(key)), *tag) << key << " lost its tag";
    }
    const Progress now = ReadProgress();
    for (const auto& [key, count] : now)
      ASSERT_GE(count, progress_.at(key)) << "game " << key.first << " level " << key.second << " went down";
    pictures_ = 0;
    CheckPictures(dir_, what, pictures_);
    EXPECT_EQ(log.Errors(), 0) << "reading what the game left logged errors";
    progress_ = now;
  }
  int Completions(int game, int level) const { return progress_.at({game, level}); }
  int Total() const { return ::Total(progress_); }
  int Pictures() const { return pictures_; }

 private:
  fs::path dir_;
  Progress progress_;
  int pictures_ = 0;
};

TEST(GameKillTest, AGameKilledWhilePlayingOrSavingLeavesAFolderThatLoadsAndNeverLosesProgress) {
  testing_support::TempDataDir dir;
  std::mt19937 random(20261225);  // fixed: the same moments every run
  std::uniform_int_distribution<int> playDelay(150, 2600), saveDelay(0, 4);
  const int rounds = RoundsToRun();
  FolderCheck folder(dir.Path());

  // A finished painting and a finished jigsaw level first, so that later kills have saved work to spoil.
  ASSERT_TRUE(RunToTheEnd(dir.Path(), "painting:1-1", 1, 60));
  ASSERT_TRUE(RunToTheEnd(dir.Path(), "jigsaw:1-1", 2, 60));
  folder.After("the first, whole runs");
  ASSERT_GT(folder.Pictures(), 0);
  ASSERT_GT(folder.Completions(shell::Jigsaw, 1), 0);
  const int pictures = folder.Pictures();

  int kills = 0, savesInterrupted = 0, paintings = 0;
  for (int round = 0; round < rounds; ++round) {
    const Round& kind = kRoundKinds[std::size_t(round) % std::size(kRoundKinds)];
    std::string plan = "jigsaw:1-3";
    if (kind.game == shell::Painting) {
      const int level = kFirstFreshPainting + paintings++ % kFreshPaintings;
      plan = "painting:" + std::to_string(level) + "-" + std::to_string(level);
    }
    const std::string what = "round " + std::to_string(round) + " (" + plan + ")";
    const int delay = kind.moment == Moment::DuringPlay ? playDelay(random) : saveDelay(random);
    // Earlier kills' half-written pictures are older than this; the game clears them as it starts.
    const fs::file_time_type started = fs::file_time_type::clock::now();
    GameProcess game = StartGame(dir.Path(), plan, 100u + unsigned(round));
    ASSERT_GT(game.pid, 0) << "cannot start " << PLAYROOM_GAME;
    const Outcome outcome = KillAtTheMoment(game, dir.Path(), kind.moment, delay, started);
    kills += outcome.killed;
    // A new half-written picture left behind: this kill cut a save short.
    savesInterrupted += outcome.killed && PictureBeingWrittenSince(dir.Path(), started);
    folder.After(what);
    if (HasFatalFailure()) return;
    EXPECT_GE(folder.Pictures(), pictures) << what << ": a saved picture is gone";
  }
  // Without these the test would prove nothing: games really were killed, some in the middle of a
  // painting's save.
  EXPECT_GE(kills, rounds * 2 / 3);
  EXPECT_GT(savesInterrupted, 0);

  // A game started on the folder the killed ones left still plays and keeps its progress.
  const int before = folder.Completions(shell::Jigsaw, 1);
  ASSERT_TRUE(RunToTheEnd(dir.Path(), "jigsaw:1-1", 3, 60));
  folder.After("the last, whole run");
  EXPECT_EQ(folder.Completions(shell::Jigsaw, 1), std::min(before + 1, 9));
  EXPECT_TRUE(PicturesBeingWritten(dir.Path()).empty()) << "the saves the kills cut off are cleared";
  RecordProperty("kills", kills);
  RecordProperty("saves_interrupted", savesInterrupted);
  RecordProperty("completions", folder.Total());
}

}  // namespace
