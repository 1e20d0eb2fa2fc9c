/*
 * Checks the object tree and what depends on it: sibling order, reparenting, lookups by name and
 * type, messages, services, scene unloading and phase hooks. Creating an object gives a plain
 * reference, so a test that must find out whether the object still exists holds a Ref. After
 * Destroy a Step is needed before the object is gone, whereas the effect of UnloadScene is checked
 * right after the call.
 */
#include <gtest/gtest.h>

#include "engine/core/assert.h"
#include "engine/core/services.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::Component;
using engine::Ref;
using engine::SceneObject;

// Marker and its subclass Special carry no behaviour; the pair lets the tests look a component up
// by its base type.
class Marker : public Component {};
class Special : public Marker {};

class SceneObjectTest : public testing_support::EngineFixture {};

std::vector<std::string> Names(const SceneObject& parent) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < parent.ChildCount(); ++i) out.push_back(parent.Child(i).Name());
  return out;
}

TEST_F(SceneObjectTest, SiblingOrderApi) {
  SceneObject& root = scene.CreateObject("root");
  SceneObject& a = root.CreateChild("a");
  root.CreateChild("b");
  SceneObject& c = root.CreateChild("c");
  c.SetAsFirstSibling();
  EXPECT_EQ(Names(root), (std::vector<std::string>{"c", "a", "b"}));
  a.SetAsLastSibling();
  EXPECT_EQ(Names(root), (std::vector<std::string>{"c", "b", "a"}));
  // Moves a from index 2 to 1, which pushes b back: c, b, a becomes c, a, b.
  a.SetSiblingIndex(1);
  EXPECT_EQ(Names(root), (std::vector<std::string>{"c", "a", "b"}));
  EXPECT_EQ(a.SiblingIndex(), 1);
  a.SetSiblingIndex(99);
  EXPECT_EQ(a.SiblingIndex(), 2) << "an index past the end means last";
}

TEST_F(SceneObjectTest, ReparentingMovesOwnershipAndKeepsRefs) {
  SceneObject& a = scene.CreateObject("a");
  SceneObject& b = scene.CreateObject("b");
  SceneObject& child = a.CreateChild("child");
  Ref<SceneObject> ref(child);
  child.SetParent(&b);
  // The same address shows that the object itself moved to the new parent rather than being
  // copied, so references to it stay valid.
  EXPECT_EQ(ref.Get(), &child);
  EXPECT_EQ(child.Parent(), &b);
  EXPECT_EQ(a.ChildCount(), 0u);
  EXPECT_EQ(b.FindChild("child"), &child);
}

TEST_F(SceneObjectTest, FindByNameAndTypeSeeOnlyActiveObjects) {
  SceneObject& a = scene.CreateObject("a");
  SceneObject& hidden = a.CreateChild("hidden");
  hidden.AddComponent<Special>();
  EXPECT_EQ(engine.Find("hidden"), &hidden);
  EXPECT_EQ(engine.Find("a/hidden"), &hidden);
  EXPECT_NE(engine.FindObjectOfType<Marker>(), nullptr) << "derived types count";
  hidden.SetActive(false);
  EXPECT_EQ(engine.Find("hidden"), nullptr);
  EXPECT_EQ(engine.FindObjectOfType<Marker>(), nullptr);
  // Passing true takes inactive children into the search, unlike the two engine-wide lookups
  // above, which pass them over.
  EXPECT_EQ(a.GetComponentInChildren<Marker>(true), hidden.GetComponent<Marker>());
}

TEST_F(SceneObjectTest, SendMessageReachesEveryHandlerOfThatName) {
  SceneObject& o = scene.CreateObject("o");
  auto& m1 = o.AddComponent<Marker>();
  auto& m2 = o.AddComponent<Marker>();
  int first = 0, second = 0;
  m1.OnMessage("StartMovePieces", [&] { ++first; });
  m2.OnMessage("StartMovePieces", [&] { ++second; });
  // Adds 100 so that a message delivered under the wrong name would show in second, which must end
  // at 1.
  m2.OnMessage("Other", [&] { second += 100; });
  EXPECT_TRUE(o.SendMessage("StartMovePieces"));
  EXPECT_FALSE(o.SendMessage("Nobody"));
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
}

TEST_F(SceneObjectTest, ServicesForgetDestroyedInstances) {
  SceneObject& o = scene.CreateObject("o");
  auto& m = o.AddComponent<Marker>();
  engine.GetServices().Bind<Marker>(&m);
  EXPECT_EQ(engine.GetServices().Get<Marker>(), &m);
  // The instance was bound under Marker, so asking for the subclass gives null.
  EXPECT_EQ(engine.GetServices().Get<Special>(), nullptr);
  o.Destroy();
  Step();
  EXPECT_EQ(engine.GetServices().Get<Marker>(), nullptr);
}

TEST_F(SceneObjectTest, DontDestroyOnLoadSurvivesUnloadingItsScene) {
  engine::Scene& level = engine.CreateScene("Level");
  SceneObject& keeper = level.CreateObject("keeper");
  SceneObject& child = keeper.CreateChild("manager");
  level.CreateObject("temporary");
  Ref<SceneObject> keep(keeper), temp(level.Find("temporary"));
  // Called on the child, yet its parent keeper is kept too, and the path from keeper down to the
  // child still resolves after the unload.
  child.DontDestroyOnLoad();
  engine.UnloadScene(level);
  EXPECT_TRUE(keep);
  EXPECT_FALSE(temp);
  EXPECT_EQ(engine.Find("keeper/manager"), &child);
}

// A routine that unloads its own component's scene would go on running in freed memory: the engine
// asserts and keeps the scene. A routine owned by a kept-alive component unloads the scene it replaces.
class SceneUnloader : public Component {
 public:
  engine::Routine UnloadAfterAFrame(engine::Scene& doomed) {
    co_await engine::NextFrame();
    engine::Engine::Current().UnloadScene(doomed);
    // Writes to the component after the unload call, which is valid only if the component outlived
    // it: either the unload was refused or the owner had been kept alive.
    finished = true;
  }
  bool finished = false;
};

struct UnloadCase {
  const char* name;
  bool ownerKeptAlive;
  bool expectAssert;
};

TEST_F(SceneObjectTest, UnloadingTheSceneOfTheRunningRoutineAssertsAndKeepsIt) {
  for (const UnloadCase& c : {UnloadCase{"own_scene", false, true}, UnloadCase{"kept_alive_owner", true, false}}) {
    SCOPED_TRACE(c.name);
    // A name of its own for each case, so that FindScene can't match a level from the other one.
    const std::string levelName = std::string("Level-") + c.name;
    engine::Scene& level = engine.CreateScene(levelName);
    SceneObject& host = level.CreateObject("unloader");
    // Must come before the unload, so that removing level no longer destroys the object whose
    // routine is running.
    if (c.ownerKeptAlive) host.DontDestroyOnLoad();
    auto& unloader = host.AddComponent<SceneUnloader>();
    std::vector<std::string> asserts;
    // Collects assert messages instead of passing them to the usual handler. That handler is put
    // back right after the frame, because the lambda refers to the local vector asserts.
    auto previous = engine::SetAssertHandler(
        [&](std::string_view, std::string_view message, std::string_view, int) { asserts.emplace_back(message); });
    // Runs only to its first await here; the unload itself happens inside the Step that follows,
    // while the routine is running.
    unloader.StartRoutine(unloader.UnloadAfterAFrame(level));
    Step();
    engine::SetAssertHandler(previous);
    EXPECT_EQ(asserts.size(), c.expectAssert ? 1u : 0u);
    EXPECT_EQ(engine.FindScene(levelName) != nullptr, c.expectAssert) << "the scene stays only when unloading it was refused";
    EXPECT_TRUE(unloader.finished) << "the routine runs on to its end either way";
    // Removes what the case left behind: the kept-alive object outlived its level, while the scene
    // whose unload was refused can go now that the routine has ended.
    if (c.ownerKeptAlive) host.Destroy();
    else engine.UnloadScene(level);
    Step();
  }
}

}  // namespace

namespace {

// A module created while a phase runs adds its hook in front of the running one; each hook must
// still run once that frame.
TEST_F(SceneObjectTest, HookAddedDuringAPhaseDoesNotRepeatTheRunningOne) {
  int late = 0, early = 0;
  bool added = false;
  engine.AddPhaseHook(engine::FramePhase::Motion, 10, [&] {
    ++late;
    if (!added) {
      added = true;
      // Order 0 sorts before the running hook's 10. Were hooks walked by a plain index, this
      // insertion would shift the running hook one place on and call it again, leaving late at 2
      // after the first frame.
      engine.AddPhaseHook(engine::FramePhase::Motion, 0, [&] { ++early; });
    }
  });
  Step();
  EXPECT_EQ(late, 1);
  EXPECT_EQ(early, 0) << "a hook added during its phase starts next frame";
  Step();
  EXPECT_EQ(late, 2);
  EXPECT_EQ(early, 1);
}

}  // namespace
