// TweenManager: owns every running tween and steps them in the motion phase of each frame
// (after routines, before animators). Reached through Engine::GetModule; game code uses Tween.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/engine.h"
#include "engine/motion/motion_modules.h"
#include "engine/motion/tween_node.h"

namespace engine {

class TweenManager : public EngineModule {
 public:
  explicit TweenManager(Engine& engine);
  ~TweenManager() override;

  /// The manager of the running engine (made on first use).
  static TweenManager& Get();
  /// The manager of the running engine if there is one.
  static TweenManager* Find();

  /// Starts `node` as a top-level tween; returns its id. Made in a completion callback during a step, it
  /// starts with the time the finished tween ran past its end, so a chain loses no frame.
  std::uint64_t Add(std::unique_ptr<TweenNode> node);
  /// Registers a node nested in a sequence so that its handle works.
  void Register(TweenNode& node);
  /// The live node with this id, or null.
  TweenNode* FindNode(std::uint64_t id) const;
  /// Removes a top-level node to nest it in a sequence; null when it is not top-level.
  std::unique_ptr<TweenNode> TakeRoot(std::uint64_t id);

  /// Advances every playing top-level tween by one frame.
  void Step();

  /// Ends a node: with `complete`, jumps to its end and runs its completion first.
  void Kill(TweenNode& node, bool complete);
  /// Jumps to the end and completes.
  void Complete(TweenNode& node);
  /// Back to the start, playing.
  void Restart(TweenNode& node);

  /// Each returns how many tweens it ended.
  int KillAll(bool complete);
  /// Tweens writing `target`, or (for a scene object) any of its components.
  int KillTarget(const Object& target, bool complete);
  int KillId(std::string_view id, bool complete);
  /// Live top-level tweens and sequences.
  std::size_t ActiveCount() const;
  /// Live and not paused (top-level).
  std::size_t PlayingCount() const;
  bool HasTweens(const Object& target) const;

 private:
  void Unregister(TweenNode& node);
  void Sweep();
  template <class Pred>
  int KillWhere(Pred pred, bool complete);
  static bool Matches(const TweenNode& node, const Object& target);

  std::vector<std::unique_ptr<TweenNode>> roots_;
  std::unordered_map<std::uint64_t, TweenNode*> nodes_;
  int busy_ = 0;      // inside a step or a callback: removal waits for the sweep
  double carry_ = 0;  // time past the end of a tween whose completion is running: its followers get it
};

}  // namespace engine
