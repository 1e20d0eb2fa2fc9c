/*
 * Checks that a data folder has one holder at a time. Acquire returns an object that tests false
 * when the lock was not gained, and its two out parameters tell whether the folder was locked,
 * held elsewhere or failed, and why. The lock lasts as long as that object, so the first test
 * keeps it in a variable and resets it before trying again.
 */
#include "engine/platform/data_folder_lock.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/temp_data_dir.h"

namespace {

using engine::DataFolderLock;

TEST(DataFolderLockTest, ASecondHolderIsRefusedUntilTheFirstLetsGo) {
  testing_support::TempDataDir dir;
  // None of these nested folders exists yet, so Acquire has to make them before it can lock.
  const auto folder = dir.Path() / "not" / "yet" / "made";
  DataFolderLock::Outcome outcome{};
  std::string why;
  auto first = DataFolderLock::Acquire(folder, outcome, why);
  ASSERT_TRUE(first);
  EXPECT_EQ(outcome, DataFolderLock::Outcome::Locked);

  auto second = DataFolderLock::Acquire(folder, outcome, why);
  EXPECT_FALSE(second);
  EXPECT_EQ(outcome, DataFolderLock::Outcome::HeldElsewhere);
  EXPECT_NE(why.find("playroom.lock"), std::string::npos) << why;

  // Another folder is free all along; the first one is free again once its holder ends.
  EXPECT_TRUE(DataFolderLock::Acquire(dir.Path() / "other", outcome, why));
  first.reset();
  EXPECT_TRUE(DataFolderLock::Acquire(folder, outcome, why));
  EXPECT_EQ(outcome, DataFolderLock::Outcome::Locked);
}

TEST(DataFolderLockTest, AFolderThatCannotHoldTheLockFileFailsWithTheReason) {
  testing_support::TempDataDir dir;
  std::ofstream(dir.Path() / "blocker") << "a file where the folder should be";
  DataFolderLock::Outcome outcome{};
  std::string why;
  EXPECT_FALSE(DataFolderLock::Acquire(dir.Path() / "blocker", outcome, why));
  EXPECT_EQ(outcome, DataFolderLock::Outcome::Failed);
  EXPECT_FALSE(why.empty());
}

}  // namespace
