// SequenceNode: a timeline of (start time, child) — tweens, nested sequences and callbacks — played
// as one tween. Internal to engine/motion; game code builds sequences through Sequence.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/motion/tween_node.h"

namespace engine {

class SequenceNode : public TweenNode {
 public:
  explicit SequenceNode(const SequenceDef& def);

  /// Places `child` at `at` seconds; the sequence grows to hold it.
  void Insert(double at, std::unique_ptr<TweenNode> child);
  /// Appends a pause at the end.
  void AppendInterval(double seconds) { length_ += std::max(0.0, seconds); }
  /// A callback at `at` seconds (called each time the sequence passes it forwards).
  void InsertCallback(double at, std::function<void()> fn);

  double Length() const { return length_; }
  double LastInsertTime() const { return lastInsert_; }
  float CycleDuration() const override { return float(length_); }
  /// Calls `fn` for every child, nested ones included.
  void ForEachChild(const std::function<void(TweenNode&)>& fn);

 protected:
  void Capture() override {}
  void ApplyCycle(int cycle, float cycleTime) override;
  void ApplyStart() override;
  void OnCycleChange(int from, int to) override;
  void OnRewind() override;

 private:
  struct Entry {
    double start;
    std::unique_ptr<TweenNode> node;
  };
  // Moves every child to sequence time `time`; forwards in start order, backwards in reverse.
  void MoveChildren(double time, bool forward);
  double SequenceTime(int cycle, float cycleTime) const;

  std::vector<Entry> children_;  // sorted by start time
  double length_ = 0;
  double lastInsert_ = 0;
  double time_ = 0;  // the sequence time last applied
};

}  // namespace engine
