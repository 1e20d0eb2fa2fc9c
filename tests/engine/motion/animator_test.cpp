/*
 * Plays a small window controller through an Animator in fixed frames and checks three results:
 * the current state, the pose written to the scene objects and the messages sent by clip events.
 * The fixture builds the object tree and sets the controller. Each test then sets triggers or
 * jumps with Play, and moves time with Step, since a trigger takes effect when a frame runs.
 * Recorder components turn event messages into entries of one shared list, so a test can compare
 * names, order and repeats. Problems in the data are read back from the fixture's log.
 */
#include "engine/motion/animator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/motion/tween.h"
#include "engine/ui/image.h"
#include "tests/support/engine_fixture.h"

namespace {

// A window: hidden, shows (sliding up), idles, hides; the hide's end calls CheckAnimationComplete.
constexpr const char* kWindow = R"({
  "defaultState": "Hidden",
  "triggers": ["Show", "Hide", "Wave"],
  "states": [
    {"name": "Hidden"},
    {"name": "Show", "clip": {"tracks": [
       {"path": "Panel", "property": "anchoredPosition.y", "interpolation": "linear",
        "keys": [{"time": 0, "value": -800}, {"time": 0.5, "value": 0}]},
       {"path": "Panel/Star", "property": "active", "keys": [{"time": 0, "value": false}, {"time": 0.25, "value": true}]}],
     "events": [{"time": 0.5, "function": "ShowEnded"}]}},
    {"name": "Idle", "loop": true, "clip": {"length": 1, "tracks": [
       {"path": "Panel", "property": "alpha", "interpolation": "linear",
        "keys": [{"time": 0, "value": 1}, {"time": 0.5, "value": 0.5}, {"time": 1, "value": 1}]}],
     "events": [{"time": 0.5, "function": "IdleMiddle"}]}},
    {"name": "Wave", "clip": {"length": 0.25}},
    {"name": "Hide", "clip": {"length": 0.25, "events": [{"time": 0.25, "function": "CheckAnimationComplete"}]}}
  ],
  "transitions": [
    {"from": "Hidden", "to": "Show", "trigger": "Show"},
    {"from": "Show", "to": "Idle"},
    {"from": "Idle", "to": "Wave", "trigger": "Wave", "exitTime": 0.75},
    {"from": "Wave", "to": "Idle"},
    {"to": "Hide", "trigger": "Hide", "toSelf": false},
    {"from": "Hide", "to": "Hidden"}
  ]
})";

// Turns messages into text entries. The list belongs to the fixture, and calls must be set before
// the first message arrives, because the handler dereferences it unchecked.
class Recorder : public engine::Component {
 public:
  std::vector<std::string>* calls = nullptr;
  std::string label;
  void Listen(const std::string& name) {
    // The name is captured by copy: callers pass a temporary string that is gone by the time a
    // message arrives.
    OnMessage(name, [this, name] { calls->push_back(label + name); });
  }
};

// The object references below are initialised in declaration order, each from the one before it,
// and the constructor body runs after them all. Moving window below panel or animator would use it
// before it is set.
class AnimatorTest : public testing_support::EngineFixture {
 protected:
  AnimatorTest() {
    panel.AddComponent<engine::Image>();
    auto& r = window.AddComponent<Recorder>();
    r.calls = &calls;
    // These are the three function names that the clips of kWindow use in their events.
    for (const char* n : {"ShowEnded", "IdleMiddle", "CheckAnimationComplete"}) r.Listen(n);
    // A same-named handler below must not be reached: events go to the animator's own object.
    auto& child = panel.AddComponent<Recorder>();
    // The child writes to the same list under a prefix, so a wrongly delivered event would appear
    // as "child:ShowEnded" and break the list comparisons.
    child.calls = &calls;
    child.label = "child:";
    child.Listen("ShowEnded");
    animator.SetController(engine::AnimatorController::Parse(kWindow, "Window"));
  }
  // An eighth of a second is exact in binary, so sums of frames hit key and event times exactly,
  // as 2 frames hit 0.25.
  static constexpr double kFrame = 0.125;

  engine::SceneObject& window = scene.CreateObject("Window");
  engine::SceneObject& panel = window.CreateChild("Panel");
  engine::SceneObject& star = panel.CreateChild("Star");
  engine::Animator& animator = window.AddComponent<engine::Animator>();
  std::vector<std::string> calls;
};

TEST_F(AnimatorTest, TriggersTransitionsAndClipEnds) {
  EXPECT_TRUE(animator.IsInState("Hidden"));
  Step(3, kFrame);
  EXPECT_TRUE(animator.IsInState("Hidden")) << "nothing happens without a trigger";

  // One frame puts Show at 0.125 s of its 0.5 s, a quarter of the way from -800 to 0, so y is
  // -600. Star's key at 0.25 s has not been reached yet.
  animator.SetTrigger("Show");
  Step(1, kFrame);
  EXPECT_TRUE(animator.IsInState("Show"));
  EXPECT_FALSE(animator.IsTriggerSet("Show")) << "the transition consumed the trigger";
  EXPECT_FLOAT_EQ(panel.Rect().anchoredPosition.y, -600);
  EXPECT_FALSE(star.ActiveSelf());
  // Now at 0.25 s: the star's second key applies at its exact time, and 0.25 of 0.5 s is a
  // normalized time of 0.5. Show gives no length, so it comes from the clip's content.
  Step(1, kFrame);
  EXPECT_TRUE(star.ActiveSelf());
  EXPECT_FLOAT_EQ(animator.NormalizedTime(), 0.5f);

  Step(3, kFrame);  // 0.625 s: past the end of Show, 0.125 s into Idle
  EXPECT_TRUE(animator.IsInState("Idle"));
  EXPECT_FLOAT_EQ(animator.StateTime(), 0.125f) << "the rest of the frame went on in the next state";
  EXPECT_EQ(panel.Rect().anchoredPosition.y, 0);
  // IdleMiddle is absent because Idle has run for 0.125 s and its event sits at 0.5 s.
  EXPECT_EQ(calls, std::vector<std::string>{"ShowEnded"});
}

TEST_F(AnimatorTest, TriggerWithExitTimeWaitsAndResetTriggerCancels) {
  // Play enters the state directly, with no transition or trigger.
  animator.Play("Idle");
  animator.SetTrigger("Wave");
  Step(2, kFrame);
  EXPECT_TRUE(animator.IsInState("Idle")) << "held until three quarters of the clip";
  // Six frames make 0.75 s of a one-second clip, exactly the exit time, and the trigger set
  // earlier is still waiting. Wave lasts 0.25 s, so a few more frames here would already lead back
  // to Idle.
  Step(4, kFrame);
  EXPECT_TRUE(animator.IsInState("Wave"));

  animator.Play("Hidden");
  animator.SetTrigger("Show");
  // The reset comes before any frame runs, so the transition never sees the trigger.
  animator.ResetTrigger("Show");
  Step(2, kFrame);
  EXPECT_TRUE(animator.IsInState("Hidden"));

  animator.SetTrigger("Dance");
  EXPECT_TRUE(log.Contains("no trigger \"Dance\""));
}

TEST_F(AnimatorTest, EventsFireOnceAcrossALargeFrame) {
  // Starting at three quarters skips the event at 0.5 s, which is why IdleMiddle must not show up
  // in the list below.
  animator.Play("Idle", 0, 0.75f);
  // The Hide transition names no source state and no exit time, so it leaves Idle in the next
  // frame.
  animator.SetTrigger("Hide");
  Step(1, 0.125);
  EXPECT_TRUE(animator.IsInState("Hide"));
  Step(1, 5.0);  // one long stall: Hide ends and the machine settles in Hidden
  EXPECT_TRUE(animator.IsInState("Hidden"));
  EXPECT_EQ(calls, std::vector<std::string>{"CheckAnimationComplete"});

  calls.clear();
  animator.Play("Idle");
  // From 0 to 2.75 s the event at 0.5 s is passed at 0.5, 1.5 and 2.5 s, which gives three calls
  // from a single step.
  Step(1, 2.75);  // a looping clip passes its event on every loop
  EXPECT_EQ(calls.size(), 3u);
}

TEST_F(AnimatorTest, DisabledAnimatorKeepsItsPoseAndTime) {
  animator.SetTrigger("Show");
  Step(2, kFrame);
  const float y = panel.Rect().anchoredPosition.y;
  animator.SetEnabled(false);
  // Eight frames are a full second, enough to finish Show and reach Idle if time still counted
  // while disabled.
  Step(8, kFrame);
  EXPECT_EQ(panel.Rect().anchoredPosition.y, y);
  EXPECT_TRUE(animator.IsInState("Show"));
  animator.SetEnabled(true);
  // Time goes on from 0.25 s, so two more frames reach the last key at 0.5 s, where y is 0.
  Step(2, kFrame);
  EXPECT_EQ(panel.Rect().anchoredPosition.y, 0);

  window.SetActive(false);  // deactivating the object starts the machine over
  EXPECT_TRUE(animator.IsInState("Hidden"));
}

TEST_F(AnimatorTest, EventWithoutAHandlerIsLogged) {
  // With no defaultState the first state plays, and an event at time 0 is raised in the first
  // frame.
  auto c = engine::AnimatorController::Parse(
      R"({"states": [{"name": "A", "clip": {"events": [{"time": 0, "function": "Nobody"}]}}]})", "Lonely");
  auto& other = scene.CreateObject("Other").AddComponent<engine::Animator>();
  other.SetController(c);
  Step(1, kFrame);
  EXPECT_TRUE(log.Contains("no handler for the animation event \"Nobody\""));
}

TEST_F(AnimatorTest, FirstTweenMadeByAnAnimationEventDoesNotStepTheAnimatorTwice) {
  // Regression: a motion module made while the motion phase runs used to shift the phase's hooks, so
  // the animator that made it ran again in the same frame.
  auto& other = scene.CreateObject("Spawner");
  auto& r = other.AddComponent<Recorder>();
  // This handler is registered directly because it has to create a tween, so the recorder's list
  // pointer stays null and unused.
  r.OnMessage("Spawn", [] { engine::Tween::Float({.start = 0, .to = 1}); });
  auto& a = other.AddComponent<engine::Animator>();
  a.SetController(engine::AnimatorController::Parse(
      R"({"states": [{"name": "A", "loop": true, "clip": {"length": 10,
          "events": [{"time": 0, "function": "Spawn"}]}}]})",
      "Spawner"));
  // The clip is 10 s long, so its event at time 0 comes once here. A second step within the frame
  // would leave the state time at 0.25 instead of 0.125.
  Step(1, kFrame);
  EXPECT_FLOAT_EQ(a.StateTime(), 0.125f);
  EXPECT_EQ(engine::Tween::ActiveCount(), 1u);
}

TEST_F(AnimatorTest, BrokenControllersAreLoggedNotFatal) {
  // Parsing gives null both for malformed text and for a controller without states, so callers
  // have to check the result.
  EXPECT_EQ(engine::AnimatorController::Parse("{", "Broken"), nullptr);
  EXPECT_EQ(engine::AnimatorController::Parse(R"({"states": []})", "Empty"), nullptr);
  auto c = engine::AnimatorController::Parse(
      R"({"states": [{"name": "A", "clip": {"tracks": [{"property": "wobble", "keys": []}]}}]})", "BadTrack");
  // ASSERT ends the test here on null, since the next line dereferences the controller.
  ASSERT_NE(c, nullptr);
  // An unknown property costs the state its whole clip, while the state and its controller stay
  // usable.
  EXPECT_EQ(c->states[0].clip, nullptr);
  EXPECT_TRUE(log.Contains("unknown property \"wobble\""));
}

TEST_F(AnimatorTest, ControllerLoadsFromTheBakedResources) {
  engine::SceneObject& button = scene.CreateObject("Button");
  button.CreateChild("Glow").AddComponent<engine::Image>();
  int ended = 0;
  auto& r = button.AddComponent<Recorder>();
  r.OnMessage("PulseEnded", [&] { ++ended; });
  auto& a = button.AddComponent<engine::Animator>();
  a.controllerPath = "Animations/Examples/Pulse";
  // The trigger is set before any frame has run, with nothing but the path given, and it must
  // still take effect.
  a.SetTrigger("Pulse");
  // The pulse reaches a scale of 1.1 at 0.25 s. By 0.5 s it has sent its event once and returned
  // to Idle.
  Step(2, kFrame);
  EXPECT_FLOAT_EQ(button.Rect().localScale.x, 1.1f);
  Step(2, kFrame);
  EXPECT_EQ(ended, 1);
  EXPECT_TRUE(a.IsInState("Idle"));
}

}  // namespace
