/*
 * Steps the top-level tweens from a motion-phase hook, and ends them on completion, on request or
 * when their target is gone. roots_ owns the nodes, while nodes_ maps ids to live ones, nested
 * ones included. Ending has two stages: Unregister marks a node killed and drops its id at once,
 * and Sweep frees it only when busy_ is back to zero. That delay lets callbacks kill or add tweens
 * while a loop still holds a node pointer.
 */
#include "engine/motion/tween_manager.h"

#include <algorithm>
#include <limits>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/motion/motion_modules.h"
#include "engine/motion/sequence_node.h"

namespace engine {
namespace {
std::uint64_t gNextId = 1;  // never reused, so a handle from an earlier engine stays dead

void Call(const std::function<void()>& fn) {
  if (!fn) return;
  auto copy = fn;  // the callback may replace itself
  copy();
}
}  // namespace

TweenManager::TweenManager(Engine& engine) {
  engine.AddPhaseHook(FramePhase::Motion, kTweenPhaseOrder, [this] { Step(); });
  // A playing tween (even one still in its delay) needs every frame.
  engine.AddDueQuery([this] { return PlayingCount() > 0 ? 0.0 : std::numeric_limits<double>::infinity(); });
}

TweenManager::~TweenManager() = default;

TweenManager& TweenManager::Get() {
  Engine& engine = Engine::Current();
  if (TweenManager* existing = engine.FindModule<TweenManager>()) return *existing;
  EnsureMotionModules(engine);
  return engine.GetModule<TweenManager>();
}

// Creates nothing, unlike Get, so a query made before the first tween costs no module.
TweenManager* TweenManager::Find() { return Engine::Exists() ? Engine::Current().FindModule<TweenManager>() : nullptr; }

std::uint64_t TweenManager::Add(std::unique_ptr<TweenNode> node) {
  node->id = gNextId++;
  nodes_[node->id] = node.get();
  TweenNode* added = node.get();
  added->bornFrame = Time::FrameCount();
  roots_.push_back(std::move(node));
  // A 0.5 s tween that reached 0.51 s hands its follower 0.01 s here. Step then skips the follower
  // for the rest of the frame because of bornFrame, so that time is not counted twice.
  if (carry_ > 0 && !added->paused) added->Goto(carry_);
  return added->id;
}

// A node taken out by TakeRoot keeps its id, so handles made before the nesting go on working.
void TweenManager::Register(TweenNode& node) {
  if (node.id == 0) node.id = gNextId++;
  nodes_[node.id] = &node;
}

TweenNode* TweenManager::FindNode(std::uint64_t id) const {
  auto it = nodes_.find(id);
  return it == nodes_.end() || it->second->killed ? nullptr : it->second;
}

std::unique_ptr<TweenNode> TweenManager::TakeRoot(std::uint64_t id) {
  for (auto& r : roots_)
    if (r && r->id == id && !r->killed) return std::move(r);  // the empty slot goes at the next sweep
  return nullptr;
}

// Frees nothing and runs no onKill; callers do that afterwards. Children are dropped too, or their
// handles would still resolve after their sequence ended.
void TweenManager::Unregister(TweenNode& node) {
  node.killed = true;
  nodes_.erase(node.id);
  if (auto* s = dynamic_cast<SequenceNode*>(&node))
    s->ForEachChild([this](TweenNode& c) {
      c.killed = true;
      nodes_.erase(c.id);
    });
}

void TweenManager::Step() {
  ++busy_;
  const std::size_t n = roots_.size();  // tweens made during the step start next frame
  for (std::size_t i = 0; i < n; ++i) {
    // Indexed afresh each time, because a callback's Add can make roots_ reallocate; the node
    // itself stays where it is on the heap.
    TweenNode* node = roots_[i].get();
    if (!node || node->killed) continue;
    if (!node->TargetAlive()) {
      Unregister(*node);  // silently: the object it animated is gone
      continue;
    }
    // A tween made earlier in this frame starts counting from the next one, the way a routine's wait
    // does; stepping it now would end every tween-built timer one frame early.
    if (node->paused || node->bornFrame == Time::FrameCount()) continue;
    const double dt = node->realtime ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    const bool done = node->Goto(node->position + dt);
    // Applying a value can run code that kills this very node. It is still allocated, since busy_
    // holds back the sweep.
    if (node->killed) continue;
    if (node->started) Call(node->onUpdate);
    if (done && !node->killed) {
      // Set only around onComplete and then cleared, so tweens added later start from zero.
      carry_ = std::max(0.0, node->position - node->TotalDuration());
      Call(node->onComplete);
      carry_ = 0;
      if (!node->killed) {
        Unregister(*node);
        Call(node->onKill);
      }
    }
  }
  --busy_;
  Sweep();
}

void TweenManager::Sweep() {
  if (busy_ > 0) return;
  std::erase_if(roots_, [](const std::unique_ptr<TweenNode>& r) { return !r || r->killed; });
}

void TweenManager::Complete(TweenNode& node) {
  if (node.killed || node.nested) return;
  ++busy_;
  if (node.TargetAlive()) {
    node.GotoEnd();
    Call(node.onComplete);
  }
  if (!node.killed) {
    Unregister(node);
    Call(node.onKill);
  }
  --busy_;
  Sweep();
}

void TweenManager::Kill(TweenNode& node, bool complete) {
  if (node.killed) return;
  // A nested node cannot complete on its own, as its sequence drives it, so `complete` is ignored
  // for it and it just ends.
  if (complete && !node.nested) {
    Complete(node);
    return;
  }
  ++busy_;
  Unregister(node);
  Call(node.onKill);
  --busy_;
  Sweep();
}

void TweenManager::Restart(TweenNode& node) {
  if (node.killed || node.nested) return;
  node.Rewind();
  node.paused = false;
}

bool TweenManager::Matches(const TweenNode& node, const Object& target) {
  if (node.independent) return false;
  if (node.target.Get() == &target) return true;
  const Object* owner = node.owner.Get();
  return owner == &target;
}

template <class Pred>
int TweenManager::KillWhere(Pred pred, bool complete) {
  // The ids are gathered first, because callbacks run by Kill may add or erase entries of nodes_
  // and break an iteration over it.
  std::vector<std::uint64_t> ids;
  for (auto& [id, node] : nodes_)
    if (pred(*node)) ids.push_back(id);
  std::sort(ids.begin(), ids.end());  // oldest first, whatever the hash order
  int count = 0;
  ++busy_;
  for (std::uint64_t id : ids) {
    // An earlier kill in this loop may have ended this one already, through a callback or along
    // with its sequence; it is then not counted.
    if (TweenNode* node = FindNode(id)) {
      Kill(*node, complete);
      ++count;
    }
  }
  --busy_;
  Sweep();
  return count;
}

int TweenManager::KillAll(bool complete) {
  return KillWhere([](const TweenNode& n) { return !n.nested; }, complete);
}

int TweenManager::KillTarget(const Object& target, bool complete) {
  return KillWhere([&](const TweenNode& n) { return Matches(n, target); }, complete);
}

int TweenManager::KillId(std::string_view id, bool complete) {
  // Tweens made without an id have an empty tag, and an empty `id` must not match them all.
  return KillWhere([&](const TweenNode& n) { return !n.tag.empty() && n.tag == id; }, complete);
}

std::size_t TweenManager::ActiveCount() const {
  std::size_t count = 0;
  for (auto& r : roots_)
    if (r && !r->killed) ++count;
  return count;
}

// Also answers the due query: at zero, the tweens ask for no further frames.
std::size_t TweenManager::PlayingCount() const {
  std::size_t count = 0;
  for (auto& r : roots_)
    if (r && !r->killed && !r->paused) ++count;
  return count;
}

// Searches nodes_ rather than roots_, so a match nested in a sequence counts as well.
bool TweenManager::HasTweens(const Object& target) const {
  for (auto& [id, node] : nodes_)
    if (Matches(*node, target)) return true;
  return false;
}

}  // namespace engine
