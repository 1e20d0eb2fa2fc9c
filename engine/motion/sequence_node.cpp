/*
 * Plays a timeline of children by turning the sequence's own cycle time into one timeline position
 * and sending each child to that position minus its start. Insertion keeps the list sorted and the
 * length up to date. The hooks share time_, the position last applied: comparing it with the new
 * one tells forwards from backwards, which decides the order of the children and whether their
 * completion functions run.
 */
#include "engine/motion/sequence_node.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {
namespace {

// A child that runs a function when the sequence passes its time forwards.
class CallbackNode : public TweenNode {
 public:
  explicit CallbackNode(std::function<void()> fn) : fn_(std::move(fn)) {}
  float CycleDuration() const override { return 0; }

 protected:
  void Capture() override {}
  void ApplyCycle(int, float) override {
    // The function is copied first, so it survives if the call replaces fn_ or destroys this node.
    if (fn_) {
      auto fn = fn_;
      fn();
    }
  }
  void ApplyStart() override {}

 private:
  std::function<void()> fn_;
};

}  // namespace

SequenceNode::SequenceNode(const SequenceDef& def) { TakeSettings(def); }

void SequenceNode::Insert(double at, std::unique_ptr<TweenNode> child) {
  if (!child) return;
  at = std::max(0.0, at);
  if (child->loops < 0) {
    Log::Error("Tween: a tween looping forever cannot be nested in a sequence; it plays once");
    child->loops = 1;
  }
  child->nested = true;
  child->paused = false;
  child->position = 0;
  length_ = std::max(length_, at + child->TotalDuration());
  lastInsert_ = at;
  // upper_bound puts a child after those with the same start, so ties play in insertion order: 1
  // into {0, 1, 2} lands at index 2.
  auto pos =
      std::upper_bound(children_.begin(), children_.end(), at, [](double t, const Entry& e) { return t < e.start; });
  children_.insert(pos, Entry{at, std::move(child)});
}

void SequenceNode::InsertCallback(double at, std::function<void()> fn) {
  double keep = lastInsert_;
  Insert(at, std::make_unique<CallbackNode>(std::move(fn)));
  lastInsert_ = keep;  // a callback is not something to Join to
}

void SequenceNode::ForEachChild(const std::function<void(TweenNode&)>& fn) {
  for (auto& e : children_) {
    fn(*e.node);
    if (auto* s = dynamic_cast<SequenceNode*>(e.node.get())) s->ForEachChild(fn);
  }
}

double SequenceNode::SequenceTime(int cycle, float cycleTime) const {
  // Odd yoyo cycles run backwards: with length 3, cycle time 1 in cycle 1 is timeline position 2.
  if (loopType == LoopType::Yoyo && (cycle & 1)) return length_ - cycleTime;
  return cycleTime;
}

void SequenceNode::MoveChildren(double time, bool forward) {
  auto step = [&](Entry& e) {
    TweenNode& c = *e.node;
    if (c.killed || !c.TargetAlive()) return;
    // With the sequence at 2.5, a child that starts at 2 is sent to 0.5.
    if (c.Goto(time - e.start) && forward && c.onComplete) {
      auto fn = c.onComplete;
      fn();
    }
  };
  // Children may be added while a callback runs (by index, never by iterator).
  if (forward) {
    for (std::size_t i = 0; i < children_.size(); ++i) step(children_[i]);
  } else {
    for (std::size_t i = children_.size(); i-- > 0;) step(children_[i]);
  }
  time_ = time;
}

void SequenceNode::ApplyCycle(int cycle, float cycleTime) {
  double t = SequenceTime(cycle, cycleTime);
  MoveChildren(t, t >= time_);
}

void SequenceNode::OnCycleChange(int from, int to) {
  (void)to;
  // Finish the cycle being left, so its callbacks and end values are not skipped by a long frame.
  double end = SequenceTime(from, float(length_));
  // When an odd yoyo cycle is left, this end is 0, so the children run backwards to the start.
  MoveChildren(end, end >= time_);
  if (loopType == LoopType::Restart) {
    for (std::size_t i = children_.size(); i-- > 0;) children_[i].node->Rewind();
    // Without this, the next cycle's small times would count as moving backwards.
    time_ = 0;
  }
}

void SequenceNode::ApplyStart() {
  for (std::size_t i = children_.size(); i-- > 0;) children_[i].node->Rewind();
  time_ = 0;
}

void SequenceNode::OnRewind() { time_ = 0; }

}  // namespace engine
