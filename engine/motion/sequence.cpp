/*
 * Builds a timeline by moving tweens out of TweenManager and into a SequenceNode, which owns them
 * from then on. Append, Join and Insert differ only in the start time they hand to Place. When the
 * handle no longer leads to a sequence node, the calls do nothing but still return the sequence,
 * so chains keep working.
 */
#include "engine/motion/sequence.h"

#include "engine/core/log.h"
#include "engine/motion/sequence_node.h"
#include "engine/motion/tween_manager.h"

namespace engine {

Sequence Sequence::Create(SequenceDef def) {
  return Sequence(TweenManager::Get().Add(std::make_unique<SequenceNode>(def)));
}

SequenceNode* Sequence::SequenceNodePtr() const { return dynamic_cast<SequenceNode*>(Node()); }

void Sequence::Place(double at, const Tween& tween) {
  SequenceNode* seq = SequenceNodePtr();
  // A sequence placed in itself would end up owning itself.
  if (!seq || tween.Id() == Id()) return;
  // Only a tween the manager holds as a root can be taken; one already inside a sequence gives
  // null and is logged, and an inactive one is ignored silently.
  std::unique_ptr<TweenNode> child = TweenManager::Get().TakeRoot(tween.Id());
  if (!child) {
    if (tween.IsActive()) Log::Error("Tween: a tween already in a sequence cannot join another");
    return;
  }
  seq->Insert(at, std::move(child));
}

Sequence& Sequence::Append(const Tween& tween) {
  if (SequenceNode* seq = SequenceNodePtr()) Place(seq->Length(), tween);
  return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
  // Uses the last insert time rather than the end, so the tween runs alongside the previous one.
  if (SequenceNode* seq = SequenceNodePtr()) Place(seq->LastInsertTime(), tween);
  return *this;
}

Sequence& Sequence::Insert(float seconds, const Tween& tween) {
  Place(seconds, tween);
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (SequenceNode* seq = SequenceNodePtr()) seq->AppendInterval(seconds);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
  if (SequenceNode* seq = SequenceNodePtr()) seq->InsertCallback(seq->Length(), std::move(fn));
  return *this;
}

Sequence& Sequence::InsertCallback(float seconds, std::function<void()> fn) {
  if (SequenceNode* seq = SequenceNodePtr()) seq->InsertCallback(seconds, std::move(fn));
  return *this;
}

}  // namespace engine
