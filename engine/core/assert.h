// Broken contracts: PLAYROOM_ASSERT(cond, "why") reports through a handler that tests replace
// to fail the test; in the game it logs and aborts.
#pragma once

#include <functional>
#include <string_view>

namespace engine {

using AssertHandler = std::function<void(std::string_view expression, std::string_view message,
                                         std::string_view file, int line)>;

/// Replaces the handler; returns the previous one.
AssertHandler SetAssertHandler(AssertHandler handler);
void AssertFailed(std::string_view expression, std::string_view message, std::string_view file, int line);

}  // namespace engine

#define PLAYROOM_ASSERT(cond, message)                                         \
  do {                                                                         \
    if (!(cond)) ::engine::AssertFailed(#cond, (message), __FILE__, __LINE__); \
  } while (false)
