/*
 * Connects a skeleton to the scene: loads its data on demand, steps the animation state and turns
 * bone poses into quads. Ready is the gate that loads, starts the first animation and computes the
 * first pose; each Step then updates the state and refills pose_ and world_. BoneTransform and
 * PopulateMesh are const and just read those arrays, so they depend on an earlier call to have
 * filled them.
 */
#include "engine/motion/skeleton_graphic.h"

#include <algorithm>
#include <numeric>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/motion/component_stepper.h"

namespace engine {

void SkeletonGraphic::Awake() { SkeletonStepper::Join(*this); }

void SkeletonGraphic::OnDestroy() { SkeletonStepper::Leave(*this); }

void SkeletonGraphic::FrameStep() { Step(Time::DeltaTime()); }

void SkeletonGraphic::SetSkeletonData(std::shared_ptr<const SkeletonData> data) {
  data_ = std::move(data);
  // Keeps Ready from loading skeletonDataPath over what is given here, null included.
  loadTried_ = true;
  state_.SetData(data_);
  started_ = false;
  Ready();
}

const SkeletonData* SkeletonGraphic::Data() { return Ready() ? data_.get() : nullptr; }

bool SkeletonGraphic::Ready() {
  if (!data_ && !loadTried_) {
    // Set before loading, so a failed load is logged once and not each frame.
    loadTried_ = true;
    if (!skeletonDataPath.empty()) data_ = SkeletonData::Load(skeletonDataPath);
    if (!data_) Log::Error("Skeleton on \"{}\": no skeleton \"{}\"", Owner().Name(), skeletonDataPath);
    state_.SetData(data_);
  }
  if (!data_) return false;
  if (!started_) {
    started_ = true;
    if (!startingAnimation.empty() && !state_.Touched()) state_.SetAnimation(0, startingAnimation, startingLoop);
    UpdatePose();
  }
  return true;
}

void SkeletonGraphic::Step(float dt) {
  if (!Ready()) return;
  // Completion handlers run inside Update, so tracks they change already show in this step's pose.
  state_.Update(dt);
  UpdatePose();
}

void SkeletonGraphic::UpdatePose() {
  if (!data_) return;
  state_.Apply(pose_);
  world_.resize(pose_.size());
  for (std::size_t i = 0; i < pose_.size(); ++i) {
    const auto& p = pose_[i];
    // Scale applies first, then rotation, then the move: (1, 0) scaled by 2, turned 90 degrees and
    // moved by (5, 0) is (5, 2).
    Affine local = Affine::Translate(p.position) * Affine::Rotate(p.rotation) * Affine::Scale(p.scale);
    int parent = data_->bones[i].parent;
    // Parents come earlier in the list, so world_[parent] already belongs to this pass.
    world_[i] = parent >= 0 ? world_[parent] * local : local;
  }
}

Affine SkeletonGraphic::BoneTransform(std::string_view bone) const {
  int i = data_ ? data_->FindBone(bone) : -1;
  return i >= 0 && i < int(world_.size()) ? world_[i] : Affine{};
}

void SkeletonGraphic::PopulateMesh(std::vector<UiMesh>& out) const {
  if (!data_ || world_.size() != data_->bones.size()) return;
  std::vector<int> order(data_->bones.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [&](int a, int b) { return data_->bones[a].drawOrder < data_->bones[b].drawOrder; });
  for (int i : order) {
    const auto& bone = data_->bones[i];
    if (!bone.HasAttachment()) continue;
    Vec2 size = bone.size;
    // A 100 by 40 picture with pivot (0.5, 0.5) spans (-50, -20) to (50, 20) around the bone.
    Vec2 min = -Vec2::Scale(bone.pivot, size);
    const Vec2 corners[4] = {min, {min.x, min.y + size.y}, min + size, {min.x + size.x, min.y}};
    engine::Rect uv{0, 0, 1, 1};
    UiMesh mesh;
    if (bone.sprite && bone.sprite->texture) {
      mesh.texture = bone.sprite->texture;
      const float w = float(mesh.texture->Width()), h = float(mesh.texture->Height());
      const engine::Rect& r = bone.sprite->rect;
      // Pixels become fractions of the texture: 64 wide at x 128 of 256 starts at 0.5 and is 0.25
      // wide.
      uv = {r.x / w, r.y / h, r.width / w, r.height / h};
    }
    const Vec2 uvs[4] = {
        {uv.x, uv.y}, {uv.x, uv.y + uv.height}, {uv.x + uv.width, uv.y + uv.height}, {uv.x + uv.width, uv.y}};
    for (int c = 0; c < 4; ++c) mesh.vertices.push_back({world_[i].Apply(corners[c]), pose_[i].color, uvs[c]});
    mesh.indices = {0, 1, 2, 0, 2, 3};
    out.push_back(std::move(mesh));
  }
}

}  // namespace engine
