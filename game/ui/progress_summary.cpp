/*
 * Sums the saved completion counts of levels 1 to the catalogue's count, one record per game from
 * Merge to Painting.
 */
#include "game/ui/progress_summary.h"

#include <algorithm>

#include "game/content/so_levels_container.h"
#include "game/save/save_manager.h"
#include "game/shell/base/game_type.h"

namespace ui {

std::vector<ProgressSummary::Game> ProgressSummary::Read(const content::SOLevelsContainer* catalogue) {
  std::vector<Game> out;
  for (int game = shell::Merge; game <= shell::Painting; ++game) {
    Game g{.game = game};
    g.levels = std::clamp(catalogue ? catalogue->GetLevelCount(game) : 0, 0, save::SaveManager::LEVEL_COUNT);
    for (int level = 1; level <= g.levels; ++level) {
      const int times = save::SaveManager::NumberOfCompletes(game, level);
      // Saved counts of 0, 2 and 9 add 2 to completed and 11 to completions.
      g.completed += times > 0 ? 1 : 0;
      g.completions += times;
    }
    out.push_back(g);
  }
  return out;
}

}  // namespace ui
