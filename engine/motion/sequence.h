// Sequence: a tween made of tweens on a timeline. Append places a tween after everything so far, Join
// starts it with the last one placed, Insert at a given time; intervals and callbacks take places too.
// The sequence plays as one tween (delay, loops restart or yoyo, pause, kill...). A tween put into a
// sequence is driven by it from then on.
#pragma once

#include <functional>

#include "engine/motion/tween.h"

namespace engine {

class SequenceNode;

class Sequence : public Tween {
 public:
  Sequence() = default;
  /// A new empty sequence, started at once (unless `def.paused`).
  static Sequence Create(SequenceDef def = {});

  Sequence& Append(const Tween& tween);
  /// Starts `tween` at the same time as the last tween appended, joined or inserted.
  Sequence& Join(const Tween& tween);
  /// Places `tween` at `seconds` from the start of the sequence.
  Sequence& Insert(float seconds, const Tween& tween);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> fn);
  Sequence& InsertCallback(float seconds, std::function<void()> fn);

 private:
  explicit Sequence(std::uint64_t id) : Tween(id) {}
  SequenceNode* SequenceNodePtr() const;
  void Place(double at, const Tween& tween);
};

}  // namespace engine
