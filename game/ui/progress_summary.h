// ProgressSummary: how far a child has come in each game, read from the tagged level progress on this
// device, for the parents' window: levels completed, of how many, and how many completions in all.
#pragma once

#include <cstdint>
#include <vector>

namespace content {
class SOLevelsContainer;
}

namespace ui {

class ProgressSummary {
 public:
  struct Game {
    /// A GameType value.
    std::int32_t game = 0;
    /// The game's levels (from the catalogue, at most the progress text's length).
    int levels = 0;
    /// Levels completed at least once.
    int completed = 0;
    /// Completions of all its levels (each level counts up to 9).
    int completions = 0;
  };

  /// The four games in GameType order; a game without a catalogue entry has 0 levels.
  static std::vector<Game> Read(const content::SOLevelsContainer* catalogue);
};

}  // namespace ui
