// ClipPlayer: plays one animation clip on its object — once or looping — with the clip's events sent
// through SendMessage, for things that need no state machine (drifting clouds, a button's fade clip).
// Stepped in the motion phase with the animators.
#pragma once

#include <memory>
#include <set>
#include <string>

#include "engine/core/component.h"
#include "engine/motion/animation_clip.h"

namespace engine {

class ClipPlayer : public Component {
 public:
  /// Resource path of the clip ("Animations/Clips/Clouds"), loaded on first use; or set `clip`.
  std::string clipPath;
  std::shared_ptr<const AnimationClip> clip;
  bool loop = false;
  /// Starts playing from the beginning every time the component is enabled.
  bool playOnEnable = false;
  float speed = 1;
  bool realtime = false;

  /// Plays the clip from its start.
  void Play();
  /// Stops where it is (the pose stays).
  void Stop() { playing_ = false; }
  bool IsPlaying() const { return playing_; }
  /// Seconds into the clip.
  float Time() const { return time_; }

  /// Advances by `dt` seconds.
  void Advance(float dt);
  /// One frame's advance; the frame loop calls it.
  void FrameStep();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  bool Ready();
  bool loadTried_ = false;
  bool playing_ = false;
  bool fresh_ = false;
  unsigned plays_ = 0;
  float time_ = 0;
  std::set<std::string> reported_;
};

}  // namespace engine
