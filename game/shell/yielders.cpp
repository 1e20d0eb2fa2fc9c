/*
 * Hands out wait objects from one cache built on first use, and runs a callback after such a wait.
 */
#include "game/shell/yielders.h"

#include <memory>
#include <unordered_map>

namespace shell {
namespace {
struct Cache {
  std::unordered_map<float, std::unique_ptr<engine::Wait>> timeInterval;
  engine::EndOfFrame endOfFrame;
  engine::FixedStep fixedUpdate;
  Cache() { timeInterval.reserve(100); }
};
Cache& C() {
  static Cache cache;
  return cache;
}
}  // namespace

const engine::Wait& Yielders::Get(float seconds) {
  auto& slot = C().timeInterval[seconds];
  // A new duration starts as an empty slot. The wait lives on the heap, so references already
  // returned stay valid when the map rehashes.
  if (!slot) slot = std::make_unique<engine::Wait>(seconds);
  return *slot;
}

const engine::EndOfFrame& Yielders::EndOfFrame() { return C().endOfFrame; }
const engine::FixedStep& Yielders::FixedUpdate() { return C().fixedUpdate; }

engine::Routine Yielders::WaitAndDo(float delay, std::function<void()> onComplete) {
  co_await Get(delay);
  if (onComplete) onComplete();
}

}  // namespace shell
