/*
 * Sends failed assertions to one replaceable handler, which by default logs and aborts.
 */
#include "engine/core/assert.h"

#include <cstdlib>

#include "engine/core/log.h"

namespace engine {
namespace {
AssertHandler& Handler() {
  // Built on first use, so it is ready even for an assertion during static initialisation.
  static AssertHandler handler = [](std::string_view expression, std::string_view message,
                                    std::string_view file, int line) {
    Log::Error("assertion failed: {} ({}) at {}:{}", message, expression, file, line);
    std::abort();
  };
  return handler;
}
}  // namespace

AssertHandler SetAssertHandler(AssertHandler handler) {
  AssertHandler previous = std::move(Handler());
  Handler() = std::move(handler);
  return previous;
}

void AssertFailed(std::string_view expression, std::string_view message, std::string_view file, int line) {
  // If a replaced handler returns, the code after the failed assertion runs on.
  Handler()(expression, message, file, line);
}

}  // namespace engine
