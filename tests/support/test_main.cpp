// The main() of every test program: headless drivers, baked resources, assertions that fail the test.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/assert.h"
#include "engine/platform/resources.h"

int main(int argc, char** argv) {
  // gtest_discover_tests keeps only one environment variable, so the drivers are chosen here.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  engine::SetAssertHandler([](std::string_view expression, std::string_view message, std::string_view file, int line) {
    ADD_FAILURE_AT(std::string(file).c_str(), line) << "assertion failed: " << message << " (" << expression << ")";
    throw std::runtime_error("assertion failed: " + std::string(message));
  });
  engine::Resources::SetRoot(PLAYROOM_RES_DIR);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
