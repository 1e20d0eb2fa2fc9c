// SkeletonAnimationState: which animations a skeleton plays, on numbered tracks (higher tracks are
// applied over lower ones), with their times, a shared time scale and a completion event.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/motion/skeleton_data.h"

namespace engine {

struct TrackEntry {
  int track = 0;
  std::string animationName;
  const SkeletonData::Animation* animation = nullptr;
  bool loop = false;
  /// Seconds played on this track (may be set to skip ahead).
  float trackTime = 0;
  /// Multiplies the state's time scale for this track.
  float timeScale = 1;
  float Duration() const { return animation ? animation->duration : 0; }
};

class SkeletonAnimationState {
 public:
  /// Multiplies the speed of every track.
  float timeScale = 1;
  /// Raised when a track reaches the end of its animation (each loop, for looping tracks). The entry is
  /// a copy: handlers may clear or replace tracks.
  Event<const TrackEntry&> complete;

  void SetData(std::shared_ptr<const SkeletonData> data) { data_ = std::move(data); }
  /// Plays `animation` on `track` from its start, replacing what played there; null (with a log line)
  /// when the skeleton has no such animation. The entry lives until the track is replaced or cleared.
  TrackEntry* SetAnimation(int track, std::string_view animation, bool loop);
  TrackEntry* GetCurrent(int track);
  void ClearTrack(int track);
  void ClearTracks();
  /// Whether anything has set or cleared tracks yet.
  bool Touched() const { return touched_; }

  /// Advances every track by `dt` seconds (times the scales) and raises completions.
  void Update(float dt);
  /// Writes the animated pose: each bone's local transform and attachment colour, from the setup pose.
  struct BonePose {
    Vec2 position;
    float rotation = 0;
    Vec2 scale{1, 1};
    Color color;
  };
  void Apply(std::vector<BonePose>& pose) const;

 private:
  std::shared_ptr<const SkeletonData> data_;
  std::vector<std::unique_ptr<TrackEntry>> tracks_;
  bool touched_ = false;
};

}  // namespace engine
