/*
 * Turns controller JSON into states, triggers and transitions that refer to states by index. Parse
 * reads the states first, because the default state and the transitions are then looked up by name
 * through FindState. A missing state list or a nameless state rejects the whole controller with
 * null, while a bad transition is logged and skipped. Load runs Parse through ParsedTextCache,
 * which also catches what the JSON library throws for a field of the wrong kind.
 */
#include "engine/motion/animator_controller.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/motion/parsed_text_cache.h"
#include "engine/platform/resources.h"

namespace engine {

// The first match wins, so a later state with the same name cannot be reached by name.
int AnimatorController::FindState(std::string_view state) const {
  for (std::size_t i = 0; i < states.size(); ++i)
    if (states[i].name == state) return int(i);
  return -1;
}

bool AnimatorController::HasTrigger(std::string_view trigger) const {
  return std::find(triggers.begin(), triggers.end(), trigger) != triggers.end();
}

std::shared_ptr<AnimatorController> AnimatorController::Parse(std::string_view text, std::string_view name) {
  auto json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) {
    Log::Error("Animator controller {}: not a JSON object", name);
    return nullptr;
  }
  auto c = std::make_shared<AnimatorController>();
  c->name = std::string(name);
  if (!json.contains("states") || !json["states"].is_array() || json["states"].empty()) {
    Log::Error("Animator controller {}: no states", name);
    return nullptr;
  }
  for (auto& s : json["states"]) {
    if (!s.is_object() || !s.contains("name") || !s["name"].is_string()) {
      Log::Error("Animator controller {}: a state needs a name", name);
      return nullptr;
    }
    State state;
    state.name = s["name"].get<std::string>();
    state.speed = s.value("speed", 1.0f);
    state.loop = s.value("loop", false);
    if (s.contains("clip")) {
      const auto& clip = s["clip"];
      // A string is a resource path; anything else is parsed in place and named after its owner,
      // so state Open of controller Door gets Door/Open.
      if (clip.is_string())
        state.clip = AnimationClip::Load(clip.get<std::string>());
      else
        state.clip = AnimationClip::Parse(clip, std::string(name) + "/" + state.name);
      // The state is still added with a null clip, so its length is 0 and transitions to it
      // resolve.
      if (!state.clip) Log::Error("Animator controller {}: state \"{}\" has no usable clip", name, state.name);
    }
    c->states.push_back(std::move(state));
  }
  std::string def = json.value("defaultState", c->states.front().name);
  // An unknown name gives -1, which max turns into 0, so the first state becomes the default.
  c->defaultState = std::max(0, c->FindState(def));
  if (c->FindState(def) < 0) Log::Error("Animator controller {}: no default state \"{}\"", name, def);

  if (json.contains("triggers"))
    for (auto& t : json["triggers"])
      if (t.is_string()) c->triggers.push_back(t.get<std::string>());
  if (json.contains("transitions")) {
    for (auto& t : json["transitions"]) {
      Transition tr;
      std::string to = t.value("to", "");
      tr.to = c->FindState(to);
      if (t.contains("from")) {
        tr.from = c->FindState(t.value("from", ""));
        // In a Transition, -1 means any state, so keeping one with an unknown source would let it
        // fire from everywhere.
        if (tr.from < 0) {
          Log::Error("Animator controller {}: a transition leaves an unknown state \"{}\"", name, t.value("from", ""));
          continue;
        }
      }
      if (tr.to < 0) {
        Log::Error("Animator controller {}: a transition goes to an unknown state \"{}\"", name, to);
        continue;
      }
      tr.trigger = t.value("trigger", "");
      if (t.contains("exitTime") && t["exitTime"].is_number()) tr.exitTime = t["exitTime"].get<float>();
      if (tr.trigger.empty() && !tr.exitTime) tr.exitTime = 1;  // no trigger: at the end of the clip
      tr.toSelf = t.value("toSelf", true);
      if (tr.from < 0 && tr.trigger.empty()) {
        Log::Error("Animator controller {}: an any-state transition to \"{}\" needs a trigger", name, to);
        continue;
      }
      // A trigger named only by a transition is declared here, so HasTrigger finds it.
      if (!tr.trigger.empty() && !c->HasTrigger(tr.trigger)) c->triggers.push_back(tr.trigger);
      c->transitions.push_back(std::move(tr));
    }
  }
  return c;
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(std::string_view path) {
  return ParsedTextCache<AnimatorController>::Load(path, &AnimatorController::Parse);
}

}  // namespace engine
