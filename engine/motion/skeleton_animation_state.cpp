/*
 * Keeps one entry per track, advances their clocks and turns them into bone poses. SetAnimation
 * and the clear methods change the tracks, Update moves time on and raises completions, and Apply
 * reads the result without changing the state. Slots may be null, so loops over the tracks skip
 * gaps.
 */
#include "engine/motion/skeleton_animation_state.h"

#include <cmath>

#include "engine/core/log.h"

namespace engine {

TrackEntry* SkeletonAnimationState::SetAnimation(int track, std::string_view animation, bool loop) {
  // Set before the checks, so even a failed call counts as touched and keeps SkeletonGraphic from
  // playing its starting animation.
  touched_ = true;
  if (track < 0) return nullptr;
  const SkeletonData::Animation* anim = data_ ? data_->FindAnimation(animation) : nullptr;
  if (!anim) {
    Log::Error("Skeleton {}: no animation \"{}\"", data_ ? data_->name : std::string("(none)"), animation);
    return nullptr;
  }
  if (int(tracks_.size()) <= track) tracks_.resize(track + 1);
  auto entry = std::make_unique<TrackEntry>();
  entry->track = track;
  entry->animationName = std::string(animation);
  entry->animation = anim;
  entry->loop = loop;
  tracks_[track] = std::move(entry);
  return tracks_[track].get();
}

TrackEntry* SkeletonAnimationState::GetCurrent(int track) {
  return track >= 0 && track < int(tracks_.size()) ? tracks_[track].get() : nullptr;
}

void SkeletonAnimationState::ClearTrack(int track) {
  touched_ = true;
  if (track >= 0 && track < int(tracks_.size())) tracks_[track].reset();
}

void SkeletonAnimationState::ClearTracks() {
  touched_ = true;
  tracks_.clear();
}

void SkeletonAnimationState::Update(float dt) {
  // Copies are collected and raised after the loop, since a handler may replace entries or resize
  // tracks_.
  std::vector<TrackEntry> completed;
  for (auto& t : tracks_) {
    if (!t) continue;
    const float before = t->trackTime;
    t->trackTime += dt * timeScale * t->timeScale;
    const float d = t->Duration();
    if (d <= 0) continue;
    if (t->loop) {
      // Every loop end passed; a long frame may pass several.
      int loops = int(std::floor(t->trackTime / d)) - int(std::floor(before / d));
      // Going from 0.9 to 3.2 with a duration of 1 gives 3 - 0 = 3 completions; past 100 in one
      // step the rest are dropped.
      for (int i = 0; i < loops && i < 100; ++i) completed.push_back(*t);
    } else if (before < d && t->trackTime >= d) {
      completed.push_back(*t);
    }
  }
  for (const TrackEntry& e : completed) complete.Invoke(e);
}

void SkeletonAnimationState::Apply(std::vector<BonePose>& pose) const {
  if (!data_) return;
  pose.resize(data_->bones.size());
  for (std::size_t i = 0; i < pose.size(); ++i) {
    const auto& b = data_->bones[i];
    pose[i] = {b.position, b.rotation, b.scale, b.color};
  }
  for (auto& t : tracks_) {
    if (!t || !t->animation) continue;
    const float d = t->Duration();
    float time = t->trackTime;
    // At 2.5 with a duration of 1, a loop samples 0.5 and a single play holds at 1.
    if (d > 0) time = t->loop ? std::fmod(time, d) : std::min(time, d);
    for (auto& [index, tl] : t->animation->bones) {
      const auto& b = data_->bones[index];
      BonePose& p = pose[index];
      // Channels build on the setup value, not on the pose so far, so a higher track replaces a
      // lower one's channel instead of adding to it.
      if (tl.rotate.Length()) p.rotation = b.rotation + tl.rotate.Evaluate(time);
      if (tl.translateX.Length()) p.position.x = b.position.x + tl.translateX.Evaluate(time);
      if (tl.translateY.Length()) p.position.y = b.position.y + tl.translateY.Evaluate(time);
      if (tl.scaleX.Length()) p.scale.x = b.scale.x * tl.scaleX.Evaluate(time);
      if (tl.scaleY.Length()) p.scale.y = b.scale.y * tl.scaleY.Evaluate(time);
      if (tl.colorA.Length())
        p.color = b.color * Color{tl.colorR.Evaluate(time), tl.colorG.Evaluate(time), tl.colorB.Evaluate(time),
                                  tl.colorA.Evaluate(time)};
    }
  }
}

}  // namespace engine
