// RunState: the list of resets for state that lives for the whole run (static events, rotating
// counters, cached assets). A class with such state registers its reset once, at start-up, from its
// own source file; tests call ResetAll before and after each case, so no case sees what another left
// behind. The game itself never calls ResetAll. Main thread only.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace engine {

class RunState {
 public:
  /// Registers `reset` to run on every ResetAll, in registration order.
  static void OnReset(std::function<void()> reset) { Resets().push_back(std::move(reset)); }
  /// Puts every registered piece of run-wide state back to how the program started.
  static void ResetAll() {
    for (auto& reset : Resets()) reset();
  }

  /// Registers its function on construction: a file-scope `const engine::RunState::Reset` object
  /// next to the state it resets.
  struct Reset {
    explicit Reset(std::function<void()> reset) { OnReset(std::move(reset)); }
  };
  /// Remembers the values its variables hold at start-up and puts them back on every ResetAll: a
  /// file-scope `const engine::RunState::Keep` object in the source file of the class that owns them.
  struct Keep {
    template <class... T>
    explicit Keep(T&... variables) {
      (OnReset([&variable = variables, initial = variables] { variable = initial; }), ...);
    }
  };

 private:
  static std::vector<std::function<void()>>& Resets() {
    static std::vector<std::function<void()>> resets;  // built on first use: safe during static start-up
    return resets;
  }
};

}  // namespace engine
