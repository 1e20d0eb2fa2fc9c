/*
 * Accepts a drop by straight-line distance, so the tolerance is a circle round the target, and
 * fetches the device facade on waking.
 */
#include "game/puzzles/abstract_game_board.h"

#include "game/shell/const.h"
#include "game/shell/global_di_handler.h"

namespace puzzles {

bool AbstractGameBoard::IsPuzzlePutRight(engine::Vec2 puzzlePosition, engine::Vec2 targetPosition) {
  return engine::Vec2::Distance(puzzlePosition, targetPosition) <= shell::Const::PUZZLE_COMPLETE_DISTANCE;
}

void AbstractGameBoard::Awake() {
  shell::GlobalDIHandler::Inject(deviceController);
}

}  // namespace puzzles
