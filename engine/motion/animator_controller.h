// AnimatorController: a state machine of clips — states (clip, speed, looping), the default state,
// triggers and transitions (from a state or from any state; on a trigger, at an exit time, or both).
// Read from JSON (assets/animations/README.md); shared by every Animator that uses the same file.
#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/motion/animation_clip.h"

namespace engine {

class AnimatorController {
 public:
  struct State {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;  // null: an empty state of no length
    float speed = 1;
    bool loop = false;
    float Length() const { return clip ? clip->length : 0; }
  };

  struct Transition {
    int from = -1;  // -1: from any state
    int to = 0;
    std::string trigger;  // empty: taken at the exit time
    /// Normalized time of the state (1 = end of its clip) before which the transition waits.
    std::optional<float> exitTime;
    /// Any-state transitions only: may re-enter the state it is in.
    bool toSelf = true;
  };

  std::string name;
  std::vector<State> states;
  std::vector<Transition> transitions;
  std::vector<std::string> triggers;
  int defaultState = 0;

  /// Parses a controller; broken input logs what is wrong (naming `name`) and returns null.
  static std::shared_ptr<AnimatorController> Parse(std::string_view text, std::string_view name);
  /// The controller at a resource path (a JSON TextAsset), cached by path; null with a log line if missing.
  static std::shared_ptr<const AnimatorController> Load(std::string_view path);

  /// Index of the state, or -1.
  int FindState(std::string_view state) const;
  bool HasTrigger(std::string_view trigger) const;
};

}  // namespace engine
