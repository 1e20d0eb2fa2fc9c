// Kills a process at random moments while it saves preferences in a loop: whatever the moment, the
// file must load and hold either the last completed save or the one in flight, never a mix or a ruin.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <random>
#include <string>

#include "engine/core/log.h"
#include "engine/platform/prefs.h"
#include "tests/support/temp_data_dir.h"

extern char** environ;

namespace {

using engine::Prefs;

struct Writer {
  pid_t pid = -1;
  int output = -1;  // read end of the writer's stdout
};

Writer StartWriter(const std::filesystem::path& dir) {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  const std::string program = PLAYROOM_PREFS_WRITER;
  const std::string folder = dir.string();
  char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(folder.c_str()), nullptr};
  Writer w;
  if (::posix_spawn(&w.pid, program.c_str(), &actions, nullptr, argv, environ) != 0) w.pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[1]);
  w.output = fds[0];
  return w;
}

// The last round the writer reported as saved, or `none` when it reported nothing.
int LastReported(int fd, int none) {
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    text.append(buffer, std::size_t(n));
  }
  ::close(fd);
  const std::size_t end = text.rfind('\n');
  if (end == std::string::npos) return none;
  const std::size_t start = text.rfind('\n', end - 1);
  const std::size_t first = start == std::string::npos ? 0 : start + 1;
  return std::stoi(text.substr(first, end - first));
}

void SleepMicroseconds(int us) {
  timespec t{us / 1000000, long(us % 1000000) * 1000};
  while (::nanosleep(&t, &t) != 0 && errno == EINTR) {
  }
}

TEST(PrefsKillTest, AWriterKilledAtAnyMomentLeavesTheOldOrTheNewFile) {
  testing_support::TempDataDir dir;
  engine::Log::Capture log;
  std::mt19937 random(20261223);  // fixed: the same kill moments every run
  std::uniform_int_distribution<int> delay(0, 25000);
  constexpr int kRounds = 60;

  int saved = 0;  // the counter on disk before the round
  int roundsThatSaved = 0;
  for (int round = 0; round < kRounds; ++round) {
    Writer writer = StartWriter(dir.Path());
    ASSERT_GT(writer.pid, 0) << "cannot start " << PLAYROOM_PREFS_WRITER;
    SleepMicroseconds(delay(random));
    ::kill(writer.pid, SIGKILL);
    int status = 0;
    ::waitpid(writer.pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself in round " << round;
    const int reported = LastReported(writer.output, saved);

    Prefs::Reload();
    const int counter = Prefs::GetInt("counter", 0);
    ASSERT_EQ(log.Errors(), 0) << "round " << round << ": the file did not load";
    ASSERT_TRUE(counter == reported || counter == reported + 1)
        << "round " << round << ": on disk " << counter << ", last reported save " << reported;
    // The values saved together are all from the same save.
    ASSERT_EQ(Prefs::GetFloat("counterFloat", 0), float(counter)) << "round " << round;
    ASSERT_EQ(Prefs::GetString("counterText", "0"), std::to_string(counter)) << "round " << round;
    if (counter > 0) {
      ASSERT_EQ(Prefs::GetString("payload").substr(0, std::to_string(counter).size() + 1),
                std::to_string(counter) + ",")
          << "round " << round;
    }
    roundsThatSaved += counter > saved;
    saved = counter;
  }
  EXPECT_GT(roundsThatSaved, 0) << "no round got as far as saving: the test proved nothing";
  RecordProperty("rounds_that_saved", roundsThatSaved);
  RecordProperty("saves", saved);

  // Temporary files of killed writers are swept up when the store is next read.
  Prefs::Reload();
  Prefs::HasKey("counter");
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
    EXPECT_EQ(entry.path().filename(), "prefs.json") << "left behind: " << entry.path();
}

}  // namespace
