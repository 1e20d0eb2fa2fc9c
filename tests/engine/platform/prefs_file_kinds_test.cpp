// What the store does with a preference file it cannot or may not use as a plain file: one it may
// not read, a FIFO, a device, a symlink. It never hangs, never eats memory, reads each once a run,
// and never writes over a file it could not read.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "engine/core/log.h"
#include "engine/platform/prefs.h"
#include "tests/support/file_text.h"
#include "tests/support/temp_data_dir.h"

namespace {

using engine::Prefs;

const std::string kPrefsKindsSaved = R"({"ints": {"level_Jigsaw": 24}})";

class PrefsFileKindsTest : public ::testing::Test {
 protected:
  std::filesystem::path File() const { return dir.Path() / "prefs.json"; }
  testing_support::TempDataDir dir;
  engine::Log::Capture log;
};

// Reads as defaults, says so once however often it is read, and leaves the file as it is.
void ExpectLeftAlone(const engine::Log::Capture& log, const std::filesystem::path& file) {
  for (int i = 0; i < 20; ++i) EXPECT_EQ(Prefs::GetInt("level_Jigsaw", -1), -1);
  Prefs::SetInt("level_Jigsaw", 1);
  EXPECT_EQ(Prefs::GetInt("level_Jigsaw"), 1);  // the run keeps its changes in memory
  EXPECT_FALSE(Prefs::Save());
  EXPECT_EQ(log.Errors(), 1);
  EXPECT_EQ(log.Count(file.string(), engine::LogLevel::Error), 1);
}

TEST_F(PrefsFileKindsTest, AFileThatMayNotBeReadIsNeverWrittenOver) {
  std::ofstream(File()) << kPrefsKindsSaved;
  ::chmod(File().c_str(), 0200);
  if (::geteuid() != 0) {
    ExpectLeftAlone(log, File());
  } else {
    // Root reads any file: a child that has become nobody plays on it instead.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(3);
      engine::Log::Capture childLog;
      const bool defaults = Prefs::GetInt("level_Jigsaw", -1) == -1 && Prefs::GetInt("level_Jigsaw", -1) == -1;
      Prefs::SetInt("level_Jigsaw", 1);
      const bool kept = Prefs::GetInt("level_Jigsaw") == 1 && !Prefs::Save();
      ::_exit(defaults && kept && childLog.Errors() == 1 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  }
  ::chmod(File().c_str(), 0600);
  EXPECT_EQ(testing_support::FileText(File()), kPrefsKindsSaved);
}

TEST_F(PrefsFileKindsTest, AFifoNeitherHangsTheGameNorIsReplaced) {
  ASSERT_EQ(::mkfifo(File().c_str(), 0600), 0);
  ExpectLeftAlone(log, File());
  EXPECT_TRUE(std::filesystem::is_fifo(File()));
}

TEST_F(PrefsFileKindsTest, ALinkToADeviceIsNotReadEndlesslyNorReplaced) {
  std::filesystem::create_symlink("/dev/zero", File());
  ExpectLeftAlone(log, File());
  EXPECT_TRUE(std::filesystem::is_symlink(File()));
}

TEST_F(PrefsFileKindsTest, ASymlinkedFileKeepsItsLinkAndTheTargetGetsTheNewFile) {
  std::filesystem::create_directories(dir.Path() / "synced");
  const auto target = dir.Path() / "synced" / "real.json";
  std::ofstream(target) << kPrefsKindsSaved;
  std::filesystem::create_symlink("synced/real.json", File());

  EXPECT_EQ(Prefs::GetInt("level_Jigsaw"), 24);
  Prefs::SetInt("level_Jigsaw", 25);
  EXPECT_TRUE(std::filesystem::is_symlink(File()));
  Prefs::Reload();
  EXPECT_EQ(Prefs::GetInt("level_Jigsaw"), 25);
  EXPECT_NE(testing_support::FileText(target).find("25"), std::string::npos);
  EXPECT_EQ(log.Errors(), 0);
}

TEST_F(PrefsFileKindsTest, AReadOnlyStoreKeepsChangesInMemoryAndTheFileUntouched) {
  std::ofstream(File()) << kPrefsKindsSaved;
  Prefs::SetReadOnly(true);
  Prefs::SetInt("level_Jigsaw", 30);
  EXPECT_EQ(Prefs::GetInt("level_Jigsaw"), 30);
  EXPECT_FALSE(Prefs::Save());
  Prefs::SetReadOnly(false);
  EXPECT_EQ(testing_support::FileText(File()), kPrefsKindsSaved);
  EXPECT_EQ(log.Errors(), 0);
}

}  // namespace
