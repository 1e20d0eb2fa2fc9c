/*
 * Turns skeleton JSON into bones and animations with one curve per animated channel. Parse reads
 * the bones first, because parents and animated bones are resolved by name to indices in that
 * list, then fills the timelines through ParseChannel. Structural errors make the whole parse
 * return null, while an unknown bone in an animation or a bad draw order is logged and passed
 * over. Load hands the same parser to a cache.
 */
#include "engine/motion/skeleton_data.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/json_int.h"
#include "engine/motion/parsed_text_cache.h"
#include "engine/platform/resources.h"

namespace engine {
namespace {

// A missing value and one of another type both give the fallback, without a log line.
float Number(const nlohmann::json& j, const char* key, float fallback) {
  return j.contains(key) && j[key].is_number() ? j[key].get<float>() : fallback;
}

// One channel's keys: [{"time": t, <field>: v, "curve": "linear" | "stepped" | "smooth"}].
bool ParseChannel(const nlohmann::json& keys, const char* field, int component, Curve& out, float& duration,
                  std::string_view what) {
  // A negative `component` reads `field` as a plain number, where a missing one counts as 0;
  // otherwise it picks that element of an array, which must be long enough. `duration` is shared
  // by the channels of an animation and can only grow here.
  std::vector<Keyframe> frames;
  std::vector<bool> given;
  std::vector<Curve::Interpolation> modes;
  for (auto& k : keys) {
    if (!k.is_object() || !k.contains("time") || !k["time"].is_number()) {
      Log::Error("Skeleton {}: a key needs a time", what);
      return false;
    }
    float v = 0;
    if (component < 0) {
      v = Number(k, field, 0);
    } else if (k.contains(field) && k[field].is_array() && int(k[field].size()) > component) {
      v = k[field][component].get<float>();
    } else {
      Log::Error("Skeleton {}: a key needs \"{}\" with {} values", what, field, component + 1);
      return false;
    }
    float t = k["time"].get<float>();
    duration = std::max(duration, t);
    Curve::Interpolation mode = Curve::Interpolation::Linear;
    if (k.contains("curve")) Curve::ParseInterpolation(k.value("curve", "linear"), mode);
    frames.push_back({t, v, 0, 0});
    given.push_back(false);
    modes.push_back(mode);
  }
  // Sorting indices keeps keys and modes paired, and a stable sort leaves keys with equal times in
  // file order: times {1, 0, 1} give order {1, 0, 2}.
  std::vector<int> order(frames.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = int(i);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return frames[a].time < frames[b].time; });
  std::vector<Keyframe> sorted;
  std::vector<Curve::Interpolation> sortedModes;
  for (int i : order) {
    sorted.push_back(frames[i]);
    sortedModes.push_back(modes[i]);
  }
  // Each key's own mode shapes the segment that leaves it.
  for (std::size_t i = 0; i < sorted.size(); ++i) {
    // FillTangents applies one mode to a whole curve, so it runs on a fresh copy for each key and
    // just two tangents are kept: the one leaving key i and the one entering key i + 1. With key A
    // smooth and key B linear, A to B is smooth and the segment after B is linear.
    std::vector<Keyframe> copy = sorted;
    Curve::FillTangents(copy, {}, sortedModes[i]);
    sorted[i].outTangent = copy[i].outTangent;
    // An infinite out-tangent marks a stepped segment; the next key then gets 0 instead of the
    // copied in-tangent.
    if (i + 1 < sorted.size()) sorted[i + 1].inTangent = std::isinf(copy[i].outTangent) ? 0 : copy[i + 1].inTangent;
  }
  out = Curve(std::move(sorted));
  return true;
}

}  // namespace

int SkeletonData::FindBone(std::string_view bone) const {
  for (std::size_t i = 0; i < bones.size(); ++i)
    if (bones[i].name == bone) return int(i);
  return -1;
}

// The pointer leads into `animations`, so it holds as long as this object lives and that list is
// unchanged.
const SkeletonData::Animation* SkeletonData::FindAnimation(std::string_view animation) const {
  for (auto& a : animations)
    if (a.name == animation) return &a;
  return nullptr;
}

std::shared_ptr<SkeletonData> SkeletonData::Parse(std::string_view text, std::string_view name) {
  // With exceptions turned off, malformed text comes back as a discarded value, tested next.
  auto json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_object() || !json.contains("bones") || !json["bones"].is_array()) {
    Log::Error("Skeleton {}: not a JSON object with \"bones\"", name);
    return nullptr;
  }
  auto data = std::make_shared<SkeletonData>();
  data->name = std::string(name);
  for (auto& b : json["bones"]) {
    Bone bone;
    bone.name = b.value("name", "");
    if (bone.name.empty() || data->FindBone(bone.name) >= 0) {
      Log::Error("Skeleton {}: every bone needs a name of its own", name);
      return nullptr;
    }
    if (b.contains("parent")) {
      // The bone itself is not in the list yet, so naming itself or a later bone fails here.
      // SkeletonGraphic relies on this order to compute parents before children.
      bone.parent = data->FindBone(b.value("parent", ""));
      if (bone.parent < 0) {
        Log::Error("Skeleton {}: bone \"{}\" names a parent not listed before it", name, bone.name);
        return nullptr;
      }
    }
    bone.position = {Number(b, "x", 0), Number(b, "y", 0)};
    bone.rotation = Number(b, "rotation", 0);
    bone.scale = {Number(b, "scaleX", 1), Number(b, "scaleY", 1)};
    bone.size = {Number(b, "width", 0), Number(b, "height", 0)};
    if (b.contains("pivot") && b["pivot"].is_array() && b["pivot"].size() == 2)
      bone.pivot = {b["pivot"][0].get<float>(), b["pivot"][1].get<float>()};
    if (b.contains("color") && b["color"].is_array() && b["color"].size() == 4)
      bone.color = {b["color"][0].get<float>(), b["color"][1].get<float>(), b["color"][2].get<float>(),
                    b["color"][3].get<float>()};
    // Bones draw in list order by default; an explicit order is compared with these indices.
    bone.drawOrder = int(data->bones.size());
    if (b.contains("order")) {
      if (auto order = JsonInt(b["order"], -1000000, 1000000))
        bone.drawOrder = *order;
      else
        Log::Error("Skeleton {}: bone \"{}\" has an order that is not a whole number in range", name, bone.name);
    }
    bone.spritePath = b.value("sprite", "");
    if (!bone.spritePath.empty()) {
      bone.sprite = Resources::Load<Sprite>(bone.spritePath);
      // The sprite's size is taken when neither width nor height is positive; a lone width is kept
      // as given.
      if (bone.sprite && bone.size.x <= 0 && bone.size.y <= 0) bone.size = bone.sprite->Size();
    }
    data->bones.push_back(std::move(bone));
  }
  if (json.contains("animations") && json["animations"].is_object()) {
    for (auto& [animName, a] : json["animations"].items()) {
      Animation anim;
      anim.name = animName;
      const std::string what = std::string(name) + "/" + animName;
      if (a.contains("bones") && a["bones"].is_object()) {
        for (auto& [boneName, channels] : a["bones"].items()) {
          int index = data->FindBone(boneName);
          if (index < 0) {
            Log::Error("Skeleton {}: animation of an unknown bone \"{}\"", what, boneName);
            continue;
          }
          BoneTimeline& tl = anim.bones[index];
          // The &= below does not short-circuit, so the errors of all the bone's channels are
          // logged before the parse gives up.
          bool ok = true;
          if (channels.contains("rotate"))
            ok &= ParseChannel(channels["rotate"], "value", -1, tl.rotate, anim.duration, what);
          if (channels.contains("translate")) {
            ok &= ParseChannel(channels["translate"], "x", -1, tl.translateX, anim.duration, what);
            ok &= ParseChannel(channels["translate"], "y", -1, tl.translateY, anim.duration, what);
          }
          if (channels.contains("scale")) {
            ok &= ParseChannel(channels["scale"], "x", -1, tl.scaleX, anim.duration, what);
            ok &= ParseChannel(channels["scale"], "y", -1, tl.scaleY, anim.duration, what);
          }
          if (channels.contains("color")) {
            // Reading each key's array one component at a time gives four curves with the same key
            // times, which is why Apply can test colorA alone.
            Curve* c[4] = {&tl.colorR, &tl.colorG, &tl.colorB, &tl.colorA};
            for (int i = 0; i < 4; ++i) ok &= ParseChannel(channels["color"], "color", i, *c[i], anim.duration, what);
          }
          if (!ok) return nullptr;
        }
      }
      // An explicit duration wins over the last key's time: keys ending at 0.8 with a duration of
      // 1 loop each second.
      anim.duration = Number(a, "duration", anim.duration);
      data->animations.push_back(std::move(anim));
    }
  }
  return data;
}

std::shared_ptr<const SkeletonData> SkeletonData::Load(std::string_view path) {
  return ParsedTextCache<SkeletonData>::Load(path, &SkeletonData::Parse);
}

}  // namespace engine
