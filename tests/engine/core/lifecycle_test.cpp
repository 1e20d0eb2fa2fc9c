/*
 * Pins the order in which component callbacks run while objects are created, switched on and off,
 * and destroyed. Recorder components append their tag and the callback's name to one shared
 * vector, which the tests compare with the expected sequence. Some callbacks run inside the call
 * that causes them and others only when Step runs a frame, so the place of each comparison matters
 * as much as its content.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/engine_fixture.h"

namespace {

using engine::Component;
using engine::SceneObject;

// One vector for all recorders, so the sequence also shows the order between components, such as
// parent before child.
std::vector<std::string> calls;

class Recorder : public Component {
 public:
  explicit Recorder(std::string tag) : tag_(std::move(tag)) {}

 protected:
  void Awake() override { calls.push_back(tag_ + ".Awake"); }
  void OnEnable() override { calls.push_back(tag_ + ".OnEnable"); }
  void Start() override { calls.push_back(tag_ + ".Start"); }
  void Update() override { calls.push_back(tag_ + ".Update"); }
  void LateUpdate() override { calls.push_back(tag_ + ".LateUpdate"); }
  void OnDisable() override { calls.push_back(tag_ + ".OnDisable"); }
  void OnDestroy() override { calls.push_back(tag_ + ".OnDestroy"); }

 private:
  std::string tag_;
};

class LifecycleTest : public testing_support::EngineFixture {
 protected:
  // gtest builds a new fixture for each test, so this drops the calls that an earlier test left in
  // the global vector.
  LifecycleTest() { calls.clear(); }
};

TEST_F(LifecycleTest, CreationRunsAwakeEnableThenStartBeforeFirstUpdate) {
  SceneObject& o = scene.CreateObject("o");
  o.AddComponent<Recorder>("a");
  EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
  Step();
  EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectIsAwokenOnFirstActivationOnly) {
  SceneObject& o = scene.CreateObject("o");
  // Done before the component is added, because adding it to an active object would run Awake at
  // once.
  o.SetActive(false);
  o.AddComponent<Recorder>("a");
  Step();
  EXPECT_TRUE(calls.empty());
  o.SetActive(true);
  o.SetActive(false);
  o.SetActive(true);
  EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnEnable"}));
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesTheSubtreeAndKeepsChildActiveSelf) {
  SceneObject& parent = scene.CreateObject("parent");
  SceneObject& child = parent.CreateChild("child");
  parent.AddComponent<Recorder>("p");
  child.AddComponent<Recorder>("c");
  calls.clear();
  parent.SetActive(false);
  EXPECT_EQ(calls, (std::vector<std::string>{"p.OnDisable", "c.OnDisable"}));
  EXPECT_TRUE(child.ActiveSelf());
  EXPECT_FALSE(child.ActiveInHierarchy());
  Step();
  EXPECT_EQ(calls.size(), 2u) << "no Update while inactive";
  // The child's own flag is now off as well, so switching the parent on must reach p but not c.
  child.SetActive(false);
  calls.clear();
  parent.SetActive(true);
  EXPECT_EQ(calls, (std::vector<std::string>{"p.OnEnable"})) << "an inactive child stays inactive";
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrame) {
  SceneObject& o = scene.CreateObject("o");
  SceneObject& child = o.CreateChild("child");
  o.AddComponent<Recorder>("a");
  child.AddComponent<Recorder>("b");
  // Refs turn false once their object is destroyed; the plain references o and child must not be
  // used after that.
  engine::Ref<SceneObject> ref(o), childRef(child);
  // Uses up the Start calls, so the sequence checked below begins with Update.
  Step();
  calls.clear();
  o.Destroy();
  EXPECT_TRUE(ref) << "still there until the frame ends";
  Step();
  EXPECT_FALSE(ref);
  EXPECT_FALSE(childRef);
  // The frame still updates the doomed objects, then destroys children first.
  EXPECT_EQ(calls, (std::vector<std::string>{"a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate", "b.OnDisable",
                                             "b.OnDestroy", "a.OnDisable", "a.OnDestroy"}));
  EXPECT_EQ(scene.RootCount(), 0u);
}

TEST_F(LifecycleTest, NeverAwokenComponentGetsNoDestroyCall) {
  SceneObject& o = scene.CreateObject("o");
  o.SetActive(false);
  o.AddComponent<Recorder>("a");
  o.Destroy();
  Step();
  EXPECT_TRUE(calls.empty());
}

TEST_F(LifecycleTest, DisabledComponentSkipsUpdateButObjectStaysActive) {
  SceneObject& o = scene.CreateObject("o");
  auto& r = o.AddComponent<Recorder>("a");
  Step();
  calls.clear();
  r.SetEnabled(false);
  Step();
  EXPECT_EQ(calls, (std::vector<std::string>{"a.OnDisable"}));
}

// Adds a component from inside a running Update; the flag limits this to the first frame, as
// Update comes again on each later one.
class Spawner : public Component {
 protected:
  void Update() override {
    if (!spawned_) {
      spawned_ = true;
      Owner().CreateChild("spawned").AddComponent<Recorder>("s");
    }
  }
  bool spawned_ = false;
};

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
  scene.CreateObject("o").AddComponent<Spawner>();
  Step();
  // Awake and OnEnable ran inside AddComponent, but even the LateUpdate of that same frame passes
  // the newcomer by until its Start has run.
  EXPECT_EQ(calls, (std::vector<std::string>{"s.Awake", "s.OnEnable"}));
  Step();
  EXPECT_EQ(calls, (std::vector<std::string>{"s.Awake", "s.OnEnable", "s.Start", "s.Update", "s.LateUpdate"}));
}

}  // namespace
