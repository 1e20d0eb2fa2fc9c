// The command line: options that change what a run does are read exactly, and a wrong value is refused
// with a message naming it rather than taken as some default.
#include "engine/platform/command_line.h"

#include <gtest/gtest.h>

namespace {

TEST(CommandLineTest, TheSeedIsAWholeNumberOrTheRunIsRefused) {
  struct Case {
    const char* value;
    bool ok;
    std::uint32_t seed;
  };
  // 4294967295 is the largest seed 32 bits can hold, so 4294967296 must be refused instead of
  // wrapping round to 0. "7x" fails although it starts with a digit, and an empty value counts as
  // wrong, not as absent.
  for (Case c : {Case{"42", true, 42}, {"0", true, 0}, {"4294967295", true, 4294967295u}, {"4294967296", false, 0},
                 {"-1", false, 0}, {"7x", false, 0}, {"", false, 0}}) {
    std::string error;
    auto cl = engine::CommandLine::Parse({"--seed", c.value}, error);
    ASSERT_EQ(cl.has_value(), c.ok) << c.value;
    if (c.ok) EXPECT_EQ(cl->seed, c.seed) << c.value;
    else EXPECT_NE(error.find("--seed"), std::string::npos) << error;
  }
  std::string error;
  // Parsing no options succeeds and leaves the seed empty, which keeps a missing seed apart from
  // --seed 0.
  EXPECT_FALSE(engine::CommandLine::Parse({}, error)->seed.has_value()) << "no --seed: the clock decides";
}

TEST(CommandLineTest, AGivenWindowSizeIsKeptAndABadOneRefused) {
  std::string error;
  auto asked = engine::CommandLine::Parse({"--device", "tablet", "--window", "1920x1080"}, error);
  ASSERT_TRUE(asked.has_value()) << error;
  EXPECT_TRUE(asked->windowSizeGiven);
  EXPECT_EQ(asked->windowWidth, 1920);
  EXPECT_EQ(asked->windowHeight, 1080);
  EXPECT_FALSE(engine::CommandLine::Parse({"--device", "tablet"}, error)->windowSizeGiven)
      << "no --window: the window may take the device's shape";
  // "20x20" is well formed, so the size is checked as well as the spelling. In the last text each
  // side fits an int but their product does not.
  for (const char* bad : {"1920", "20x20", "axb", "8193x720", "99999x99999", "2147483647x2147483647"}) {
    EXPECT_FALSE(engine::CommandLine::Parse({"--window", bad}, error).has_value()) << bad;
    EXPECT_NE(error.find("--window"), std::string::npos) << error;
  }
}

}  // namespace
