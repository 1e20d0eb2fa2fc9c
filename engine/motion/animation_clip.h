// AnimationClip: tracks that animate properties of an object and its descendants (found by path of child
// names), and events that call named operations through SendMessage. Read from JSON; the format is
// described in assets/animations/README.md.
#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/motion/curve.h"

namespace engine {

class SceneObject;

class AnimationClip {
 public:
  enum class Property {
    AnchoredPosition,
    SizeDelta,
    LocalPosition,
    LocalScale,
    LocalEulerAngles,
    Color,
    GroupAlpha,
    Active
  };

  struct Track {
    std::string path;  // "" = the animated object itself
    Property property = Property::AnchoredPosition;
    int first = 0;              // the first component written (x = 0, y = 1...; r g b a for colours)
    std::vector<Curve> curves;  // one per component written
  };

  struct Event {
    float time = 0;
    std::string function;
  };

  std::string name;
  /// Seconds; the last key or event when the file does not say.
  float length = 0;
  std::vector<Track> tracks;
  std::vector<Event> events;  // sorted by time

  /// Parses a clip; a broken clip logs what is wrong (naming `name`) and returns null.
  static std::shared_ptr<AnimationClip> Parse(const nlohmann::json& json, std::string_view name);
  /// Loads the clip at a resource path (a JSON TextAsset), cached by path; null with a log line if missing.
  static std::shared_ptr<const AnimationClip> Load(std::string_view path);

  /// Writes every track's value at `time` (seconds, within 0..length) under `root`. Paths that find no
  /// object are logged once each into `reported` and skipped.
  void Sample(SceneObject& root, float time, std::set<std::string>& reported) const;
  /// Sends the events passed when play moves from `from` to `to` seconds (with `includeFrom`, an event
  /// exactly at `from` too; with `loop`, on every loop) to `receiver` through SendMessage, in time order,
  /// while `goOn()` stays true (an event may stop or replace what is playing). `who` names the player in logs.
  void SendEvents(SceneObject& receiver, float from, float to, bool includeFrom, bool loop,
                  const std::function<bool()>& goOn, std::string_view who) const;
};

}  // namespace engine
