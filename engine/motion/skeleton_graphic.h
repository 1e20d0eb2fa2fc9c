// SkeletonGraphic: a skeleton drawn as a UI graphic — one textured quad per bone with a picture, in
// draw order, placed by the animated bone transforms in the object's local layout space (origin at the
// pivot). Its `color` tints the whole skeleton. Stepped in the motion phase after animators.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/motion/skeleton_animation_state.h"
#include "engine/ui/graphic.h"

namespace engine {

class SkeletonGraphic : public Graphic {
 public:
  SkeletonGraphic() { raycastTarget = false; }

  /// Resource path of the skeleton file ("Animations/Characters/Bear"), loaded on first use.
  std::string skeletonDataPath;
  /// Played on track 0 when the skeleton is first shown, unless tracks were set before.
  std::string startingAnimation;
  bool startingLoop = false;

  void SetSkeletonData(std::shared_ptr<const SkeletonData> data);
  /// The skeleton in use (loading it if needed); null when there is none.
  const SkeletonData* Data();
  /// What plays (loading the skeleton first, so its animations can be set at once).
  SkeletonAnimationState& AnimationState() {
    Ready();
    return state_;
  }

  /// Advances the animation by `dt` seconds and recomputes the pose.
  void Step(float dt);
  /// One frame's step in game time; the frame loop calls it.
  void FrameStep();
  /// Bone `bone`'s transform into the object's local space (identity if unknown).
  Affine BoneTransform(std::string_view bone) const;

  void PopulateMesh(std::vector<UiMesh>& out) const override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  bool Ready();
  void UpdatePose();

  std::shared_ptr<const SkeletonData> data_;
  bool loadTried_ = false;
  bool started_ = false;
  SkeletonAnimationState state_;
  std::vector<SkeletonAnimationState::BonePose> pose_;
  std::vector<Affine> world_;
};

}  // namespace engine
