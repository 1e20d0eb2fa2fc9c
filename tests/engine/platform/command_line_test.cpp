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
  for (Case c : {Case{"42", true, 42}, {"0", true, 0}, {"4294967295", true, 4294967295u}, {"4294967296", false, 0},
                 {"-1", false, 0}, {"7x", false, 0}, {"", false, 0}}) {
    std::string error;
    auto cl = engine::CommandLine::Parse({"--seed", c.value}, error);
    ASSERT_EQ(cl.has_value(), c.ok) << c.value;
    if (c.ok) EXPECT_EQ(cl->seed, c.seed) << c.value;
    else EXPECT_NE(error.find("--seed"), std::string::npos) << error;
  }
  std::string error;
  EXPECT_FALSE(engine::CommandLine::Parse({}, error)->seed.has_value()) << "no --seed: the clock decides";
}

}  // namespace
