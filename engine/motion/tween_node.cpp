/*
 * Turns a position on a node's timeline into a cycle and a time within it, which the subclass
 * applies. Start values are captured once, on first passing the delay, and Rewind keeps them.
 */
#include "engine/motion/tween_node.h"

#include <cmath>
#include <limits>

namespace engine {

double TweenNode::TotalDuration() const {
  if (loops < 0) return std::numeric_limits<double>::infinity();
  return double(delay) + double(CycleDuration()) * loops;
}

void TweenNode::EnsureStarted() {
  if (started) return;
  started = true;
  Capture();
}

// With delay 0.5, cycle 1 and 3 loops, position 2.2 gives local 1.7, so cycle 1 at time 0.7. From
// 3.5 on, cycle 2 is held at its end, and true is returned once until a move back clears
// `completed`.
bool TweenNode::Goto(double pos) {
  const double previous = position;
  position = pos;
  if (pos < delay) {
    if (started && previous >= delay) ApplyStart();  // moved back across its start
    completed = false;
    return false;
  }
  EnsureStarted();
  const double local = pos - delay;
  const double cycle = CycleDuration();
  if (loops >= 0 && (cycle <= 0 || local >= cycle * loops)) {
    if (completed) return false;
    int last = loops > 0 ? loops - 1 : 0;
    if (last != lastCycle_) OnCycleChange(lastCycle_, last);
    lastCycle_ = last;
    ApplyCycle(last, float(cycle));
    completed = true;
    return true;
  }
  completed = false;
  if (cycle <= 0) {
    ApplyCycle(0, 0);
    return false;
  }
  int k = int(std::floor(local / cycle));
  float t = float(local - k * cycle);
  if (k != lastCycle_) OnCycleChange(lastCycle_, k);
  lastCycle_ = k;
  ApplyCycle(k, t);
  return false;
}

void TweenNode::GotoEnd() {
  EnsureStarted();
  if (loops >= 0) {
    Goto(TotalDuration());
    return;
  }
  // An endless timeline has no finite end to go to.
  ApplyCycle(lastCycle_, CycleDuration());
  completed = true;
}

void TweenNode::Rewind() {
  if (started) ApplyStart();
  OnRewind();
  position = 0;
  completed = false;
  lastCycle_ = 0;
}

}  // namespace engine
