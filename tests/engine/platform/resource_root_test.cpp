// Where the game finds its resources: an installed program beside itself or in the XDG data folders,
// never in the build tree it was made in; a program in the build tree, in that tree.
#include "engine/platform/resource_root.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/temp_data_dir.h"

namespace {

namespace fs = std::filesystem;

class ResourceRootTest : public ::testing::Test {
 protected:
  fs::path Make(const fs::path& relative, bool withResources = true) {
    fs::path p = dir.Path() / relative;
    fs::create_directories(withResources ? p / "Configs" : p);
    return p;
  }
  testing_support::TempDataDir dir;
};

TEST_F(ResourceRootTest, AnInstalledProgramLooksBesideItselfThenInTheDataFoldersButNeverInTheBuildTree) {
  const fs::path build = Make("build"), buildRes = Make("build/res");
  const fs::path exe = dir.Path() / "prefix/bin/playroom";
  Make("prefix/bin", false);

  EXPECT_EQ(engine::FindResourceRoot(exe, "/nonexistent", build, buildRes), std::nullopt)
      << "nothing installed: the build tree is no fallback";
  const fs::path shared = Make("xdg/playroom");
  EXPECT_EQ(engine::FindResourceRoot(exe, "relative/xdg:" + (dir.Path() / "xdg").string(), build, buildRes), shared);
  const fs::path beside = Make("prefix/share/playroom");
  EXPECT_EQ(engine::FindResourceRoot(exe, (dir.Path() / "xdg").string(), build, buildRes), beside)
      << "beside the program comes first";
}

TEST_F(ResourceRootTest, AProgramInItsBuildTreeUsesThatTreesResources) {
  const fs::path build = Make("build"), buildRes = Make("build/res");
  Make("build/share/playroom");
  EXPECT_EQ(engine::FindResourceRoot(build / "game/playroom", "", build, buildRes), buildRes);
  fs::remove_all(buildRes / "Configs");
  EXPECT_EQ(engine::FindResourceRoot(build / "game/playroom", "", build, buildRes), std::nullopt) << "not baked yet";
}

}  // namespace
