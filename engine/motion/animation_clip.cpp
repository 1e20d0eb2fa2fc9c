/*
 * Builds clips from JSON, writes their values into a tree of scene objects and sends their timed
 * events. Load parses the text behind a cache and hands it to Parse, where ParseTrack makes one
 * curve per component; the first bad track or event rejects the whole clip. Sample and SendEvents
 * keep no play position: the caller passes the time or interval, and Sample also takes the set of
 * problems already logged. One clip can therefore serve several players.
 */
#include "engine/motion/animation_clip.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/motion/parsed_text_cache.h"
#include "engine/platform/resources.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace engine {
namespace {

struct PropertyName {
  std::string_view name;
  AnimationClip::Property property;
  int first, count;
};

// A row maps a name in the file to the components it writes; "rotation" and "alpha" are short
// forms of localEulerAngles.z and color.a. first + count never exceeds 4, the size of the buffer
// in Sample, and new rows must keep to that.
constexpr PropertyName kProperties[] = {
    {"anchoredPosition", AnimationClip::Property::AnchoredPosition, 0, 2},
    {"anchoredPosition.x", AnimationClip::Property::AnchoredPosition, 0, 1},
    {"anchoredPosition.y", AnimationClip::Property::AnchoredPosition, 1, 1},
    {"sizeDelta", AnimationClip::Property::SizeDelta, 0, 2},
    {"sizeDelta.x", AnimationClip::Property::SizeDelta, 0, 1},
    {"sizeDelta.y", AnimationClip::Property::SizeDelta, 1, 1},
    {"localPosition", AnimationClip::Property::LocalPosition, 0, 3},
    {"localPosition.x", AnimationClip::Property::LocalPosition, 0, 1},
    {"localPosition.y", AnimationClip::Property::LocalPosition, 1, 1},
    {"localPosition.z", AnimationClip::Property::LocalPosition, 2, 1},
    {"localScale", AnimationClip::Property::LocalScale, 0, 3},
    {"localScale.x", AnimationClip::Property::LocalScale, 0, 1},
    {"localScale.y", AnimationClip::Property::LocalScale, 1, 1},
    {"localScale.z", AnimationClip::Property::LocalScale, 2, 1},
    {"localEulerAngles", AnimationClip::Property::LocalEulerAngles, 0, 3},
    {"localEulerAngles.x", AnimationClip::Property::LocalEulerAngles, 0, 1},
    {"localEulerAngles.y", AnimationClip::Property::LocalEulerAngles, 1, 1},
    {"localEulerAngles.z", AnimationClip::Property::LocalEulerAngles, 2, 1},
    {"rotation", AnimationClip::Property::LocalEulerAngles, 2, 1},
    {"color", AnimationClip::Property::Color, 0, 4},
    {"color.r", AnimationClip::Property::Color, 0, 1},
    {"color.g", AnimationClip::Property::Color, 1, 1},
    {"color.b", AnimationClip::Property::Color, 2, 1},
    {"color.a", AnimationClip::Property::Color, 3, 1},
    {"alpha", AnimationClip::Property::Color, 3, 1},
    {"canvasGroup.alpha", AnimationClip::Property::GroupAlpha, 0, 1},
    {"active", AnimationClip::Property::Active, 0, 1},
};

// Accepts a bare number or boolean only for a single component (true becomes 1), and otherwise an
// array of exactly `count` numbers. For nullopt, ParseTrack rejects a key's value but merely
// leaves a tangent to be filled in.
std::optional<std::vector<float>> Numbers(const nlohmann::json& j, int count) {
  std::vector<float> out;
  if (j.is_number() && count == 1) return std::vector<float>{j.get<float>()};
  if (j.is_boolean() && count == 1) return std::vector<float>{j.get<bool>() ? 1.0f : 0.0f};
  if (!j.is_array() || int(j.size()) != count) return std::nullopt;
  for (auto& v : j) {
    if (!v.is_number()) return std::nullopt;
    out.push_back(v.get<float>());
  }
  return out;
}

bool ParseTrack(const nlohmann::json& j, std::string_view clip, AnimationClip::Track& track, float& lastTime) {
  std::string property = j.value("property", "");
  const PropertyName* found = nullptr;
  for (auto& p : kProperties)
    if (p.name == property) found = &p;
  if (!found) {
    Log::Error("Animation clip {}: unknown property \"{}\"", clip, property);
    return false;
  }
  track.path = j.value("path", "");
  track.property = found->property;
  track.first = found->first;
  const int count = found->count;
  Curve::Interpolation mode = Curve::Interpolation::Smooth;
  std::string interp = j.value("interpolation", "smooth");
  if (!Curve::ParseInterpolation(interp, mode))
    Log::Error("Animation clip {}: unknown interpolation \"{}\"; smooth is used", clip, interp);
  // Activity has no values in between: on a smooth curve from 0 to 1, the 0.5 threshold in Sample
  // would switch the object before the second key is reached.
  if (found->property == AnimationClip::Property::Active) mode = Curve::Interpolation::Step;

  // Keys are split by component, as each gets its own curve: the value [10, 20] puts 10 in keys[0]
  // and 20 in keys[1]. `given` runs parallel to `keys`.
  std::vector<std::vector<Keyframe>> keys(count);
  std::vector<std::vector<bool>> given(count);
  const auto& jkeys = j.contains("keys") ? j["keys"] : nlohmann::json::array();
  for (auto& k : jkeys) {
    auto value = k.contains("value") ? Numbers(k["value"], count) : std::nullopt;
    if (!k.is_object() || !k.contains("time") || !k["time"].is_number() || !value) {
      Log::Error("Animation clip {}: a key of \"{}\" needs a time and {} value(s)", clip, property, count);
      return false;
    }
    float time = k["time"].get<float>();
    lastTime = std::max(lastTime, time);
    auto in = k.contains("in") ? Numbers(k["in"], count) : std::nullopt;
    auto out = k.contains("out") ? Numbers(k["out"], count) : std::nullopt;
    bool step = k.value("step", false);
    for (int c = 0; c < count; ++c) {
      // An absent tangent is stored as 0 for now. The flag pushed below tells FillTangents which
      // keys brought their own: those with step, or with both "in" and "out"; one tangent alone
      // does not count.
      Keyframe key{time, (*value)[c], in ? (*in)[c] : 0, out ? (*out)[c] : 0};
      if (step) key.outTangent = Curve::kStepped;
      keys[c].push_back(key);
      given[c].push_back(step || (in && out));
    }
  }
  if (keys[0].empty()) {
    Log::Error("Animation clip {}: track \"{}\" has no keys", clip, property);
    return false;
  }
  for (int c = 0; c < count; ++c) {
    // Sort keys and flags together, then fill the missing tangents.
    std::vector<int> order(keys[c].size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = int(i);
    // Sorting indices keeps each flag with its key. The sort has to be stable because the loop
    // below keeps the first key of each time: of keys at 0, 1 and 1, the one at 1 that comes first
    // in the file survives.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return keys[c][a].time < keys[c][b].time; });
    std::vector<Keyframe> sorted;
    std::vector<bool> flags;
    for (int i : order) {
      if (!sorted.empty() && sorted.back().time == keys[c][i].time) continue;
      sorted.push_back(keys[c][i]);
      flags.push_back(given[c][i]);
    }
    Curve::FillTangents(sorted, flags, mode);
    track.curves.emplace_back(std::move(sorted));
  }
  return true;
}

}  // namespace

std::shared_ptr<AnimationClip> AnimationClip::Parse(const nlohmann::json& json, std::string_view name) {
  if (!json.is_object()) {
    Log::Error("Animation clip {}: not a JSON object", name);
    return nullptr;
  }
  auto clip = std::make_shared<AnimationClip>();
  clip->name = std::string(name);
  float last = 0;
  if (json.contains("tracks")) {
    for (auto& t : json["tracks"]) {
      Track track;
      if (!t.is_object() || !ParseTrack(t, name, track, last)) return nullptr;
      clip->tracks.push_back(std::move(track));
    }
  }
  if (json.contains("events")) {
    for (auto& e : json["events"]) {
      if (!e.is_object() || !e.contains("time") || !e["time"].is_number() || !e.contains("function") ||
          !e["function"].is_string()) {
        Log::Error("Animation clip {}: an event needs a time and a function name", name);
        return nullptr;
      }
      clip->events.push_back({e["time"].get<float>(), e["function"].get<std::string>()});
      last = std::max(last, clip->events.back().time);
    }
  }
  // SendEvents walks this list as it stands, so sending in time order depends on this sort. Events
  // at equal times keep their file order.
  std::stable_sort(clip->events.begin(), clip->events.end(),
                   [](const Event& a, const Event& b) { return a.time < b.time; });
  // A length given in the file wins even over later keys. Otherwise keys up to 1.5 and an event at
  // 2 give 2. A length of 0 turns looping off in SendEvents, which divides by it.
  clip->length = json.contains("length") && json["length"].is_number() ? json["length"].get<float>() : last;
  if (clip->length < 0) clip->length = 0;
  return clip;
}

std::shared_ptr<const AnimationClip> AnimationClip::Load(std::string_view path) {
  return ParsedTextCache<AnimationClip>::Load(path, [](std::string_view text, std::string_view name) {
    // With exceptions turned off by the last argument, bad text comes back as a discarded value
    // that can be logged.
    auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) {
      Log::Error("Animation clip {}: not valid JSON", name);
      return std::shared_ptr<AnimationClip>();
    }
    return Parse(json, name);
  });
}

// The interval excludes `from` and includes `to`, so consecutive steps send an event on their
// shared boundary once. Times run on across loops: with length 2, moving from 1.5 to 4.5 visits
// loops 0 to 2 and sends an event at 0.5 twice, for 2.5 and 4.5. A backward move sends nothing.
void AnimationClip::SendEvents(SceneObject& receiver, float from, float to, bool includeFrom, bool loop,
                               const std::function<bool()>& goOn, std::string_view who) const {
  if (events.empty()) return;
  loop = loop && length > 0;
  const int firstLoop = loop ? int(std::floor(from / length)) : 0;
  // The cap bounds the work when one step spans a huge number of very short loops; events in loops
  // beyond it are not sent.
  const int lastLoop = loop ? std::min(int(std::floor(to / length)), firstLoop + 1000) : 0;
  for (int k = firstLoop; k <= lastLoop; ++k) {
    for (const Event& e : events) {
      const float t = float(k) * length + e.time;
      if (!(t > from || (includeFrom && t == from)) || t > to) continue;
      if (!receiver.SendMessage(e.function))
        Log::Error("{} on \"{}\": no handler for the animation event \"{}\"", who, receiver.Name(), e.function);
      // Checked after every event sent, handled or not, since a handler may have changed what is
      // playing and the rest of the interval would no longer apply.
      if (!goOn()) return;
    }
  }
}

// Tracks apply in list order, so where two write the same component the later one wins. `time`
// goes to the curves as given; wrapping or clamping it is the caller's job.
void AnimationClip::Sample(SceneObject& root, float time, std::set<std::string>& reported) const {
  for (const Track& track : tracks) {
    SceneObject* target = track.path.empty() ? &root : root.FindChild(track.path);
    if (!target) {
      if (reported.insert(track.path).second)
        Log::Error("Animation clip {}: no object \"{}\" under \"{}\"", name, track.path, root.Name());
      continue;
    }
    float v[4] = {0, 0, 0, 0};
    const int count = int(track.curves.size());
    // Apart from Active, the cases below load the present value into v first, so components
    // without a curve keep theirs. For "color.a", first is 3 with one curve: v[3] changes while r,
    // g and b go back as read.
    auto write = [&](float* dst) {
      for (int c = 0; c < count; ++c) dst[track.first + c] = track.curves[c].Evaluate(time);
    };
    UiRect& rect = target->Rect();
    switch (track.property) {
      case Property::AnchoredPosition: {
        v[0] = rect.anchoredPosition.x, v[1] = rect.anchoredPosition.y;
        write(v);
        rect.anchoredPosition = {v[0], v[1]};
        break;
      }
      case Property::SizeDelta: {
        v[0] = rect.sizeDelta.x, v[1] = rect.sizeDelta.y;
        write(v);
        rect.sizeDelta = {v[0], v[1]};
        break;
      }
      case Property::LocalPosition: {
        Vec3 p = rect.LocalPosition();
        v[0] = p.x, v[1] = p.y, v[2] = p.z;
        write(v);
        rect.SetLocalPosition({v[0], v[1], v[2]});
        break;
      }
      case Property::LocalScale: {
        v[0] = rect.localScale.x, v[1] = rect.localScale.y, v[2] = rect.localScale.z;
        write(v);
        rect.localScale = {v[0], v[1], v[2]};
        break;
      }
      case Property::LocalEulerAngles: {
        v[0] = rect.localEulerAngles.x, v[1] = rect.localEulerAngles.y, v[2] = rect.localEulerAngles.z;
        write(v);
        rect.localEulerAngles = {v[0], v[1], v[2]};
        break;
      }
      case Property::Color: {
        // The suffix on the path gives a missing component its own entry in `reported`, separate
        // from a missing object at that path.
        if (auto* g = target->GetComponent<Graphic>()) {
          v[0] = g->color.r, v[1] = g->color.g, v[2] = g->color.b, v[3] = g->color.a;
          write(v);
          g->color = {v[0], v[1], v[2], v[3]};
        } else if (reported.insert(track.path + "#color").second) {
          Log::Error("Animation clip {}: \"{}\" has no image or label to colour", name, target->Name());
        }
        break;
      }
      case Property::GroupAlpha: {
        if (auto* g = target->GetComponent<CanvasGroup>()) {
          v[0] = g->alpha;
          write(v);
          g->alpha = v[0];
        } else if (reported.insert(track.path + "#group").second) {
          Log::Error("Animation clip {}: \"{}\" has no canvas group", name, target->Name());
        }
        break;
      }
      case Property::Active: {
        write(v);
        bool active = v[0] >= 0.5f;
        // Calling SetActive only on a change keeps repeated samples from setting the same state
        // again.
        if (target->ActiveSelf() != active) target->SetActive(active);
        break;
      }
    }
  }
}

}  // namespace engine
