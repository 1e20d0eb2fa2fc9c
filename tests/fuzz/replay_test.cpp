// Every saved input of every fuzz target, seeds and the inputs that once crashed alike, runs through
// its parser again in the normal build, so a fixed fault stays fixed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/core/log.h"
#include "tests/fuzz/fuzz_targets.h"

namespace {

TEST(FuzzReplayTest, EverySavedInputOfEveryTargetRunsThroughWithoutFault) {
  const std::filesystem::path root = std::filesystem::path(PLAYROOM_SOURCE_DIR) / "tests" / "fuzz";
  engine::Log::Capture quiet;  // broken inputs log, by design
  int seeds = 0;
  for (const fuzz_targets::Target& target : fuzz_targets::All()) {
    int inputs = 0;
    for (const char* kind : {"corpus", "crashes"}) {
      std::error_code ec;
      for (auto it = std::filesystem::directory_iterator(root / kind / target.name, ec);
           !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file()) continue;
        std::ifstream in(it->path(), std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        SCOPED_TRACE(it->path().string());
        EXPECT_NO_THROW(target.run(bytes.data(), bytes.size()));
        ++inputs;
      }
    }
    EXPECT_GT(inputs, 0) << target.name << " has no seed input";
    seeds += inputs;
  }
  EXPECT_GT(seeds, 0);
}

}  // namespace
