// AbstractGameBoard: the base of the boards pieces or objects are dropped on (the puzzle boards and the
// put-in board). Holds the device facade and the put-distance rule.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/shell/device_controller.h"

namespace puzzles {

class AbstractGameBoard : public engine::Component {
 public:
  /// The device facade; looked up from the services when the board is created, unless set.
  engine::Ref<shell::DeviceController> deviceController;

  /// True when the two points (same layout units) are at most PUZZLE_COMPLETE_DISTANCE apart, bound included.
  static bool IsPuzzlePutRight(engine::Vec2 puzzlePosition, engine::Vec2 targetPosition);

 protected:
  void Awake() override;
};

}  // namespace puzzles
