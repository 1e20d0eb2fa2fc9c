/*
 * Exercises the shared plumbing of the shell: the event bus, the lookup and binding of services,
 * objects that outlive their scene, waits and list shuffling. The bus events are static, so every
 * listener is registered with an owner, and a destroyed owner must drop out without being called.
 * Tests with components run in the engine fixture, where Step lets new components start. The
 * shuffle tests need only the seeded random generator and use no scene.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "game/shell/extensions.h"
#include "game/shell/game_bus.h"
#include "game/shell/global_di_handler.h"
#include "game/shell/local_di_handler.h"
#include "game/shell/perstitent_object.h"
#include "game/shell/yielders.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::Component;
using engine::SceneObject;
using shell::GameBus;

class EventHubTest : public testing_support::EngineFixture {};

// A board that listens for completion while it lives, like a Mixup board rebuilt for every level.
class Board : public Component {
 public:
  int heard = 0;

 protected:
  void Start() override {
    // Subscribing happens in Start, so a board hears nothing before its first Step. The lambda
    // holds a bare this pointer; passing the board as owner is what ends the subscription before
    // that pointer goes stale.
    GameBus::GameCompletedEvent.AddListener(*this, [this] { ++heard; });
  }
};

TEST_F(EventHubTest, DestroyedBoardNoLongerHearsCompletion) {
  SceneObject& first = scene.CreateObject("board 1");
  Board& old = first.AddComponent<Board>();
  Step();
  GameBus::GameCompletedEvent.Invoke();
  EXPECT_EQ(old.heard, 1);
  first.Destroy();
  // From here on the first board may be gone, so its counter is not read again; only the new
  // board's count is checked.
  Board& next = scene.CreateObject("board 2").AddComponent<Board>();
  Step();
  GameBus::GameCompletedEvent.Invoke();  // must not reach the destroyed board
  EXPECT_EQ(next.heard, 1);
}

TEST_F(EventHubTest, PayloadEventsDeliverTheirValuesInSubscriptionOrder) {
  std::vector<std::string> heard;
  SceneObject& listener = scene.CreateObject("listener");
  // Both listeners have the same owner and the same event, and the letter in front of the page
  // number shows which ran first: page 2 must give a2 and then b2.
  GameBus::PageOpenEvent.AddListener(listener, [&](int page) { heard.push_back("a" + std::to_string(page)); });
  GameBus::PageOpenEvent.AddListener(listener, [&](int page) { heard.push_back("b" + std::to_string(page)); });
  GameBus::LeaveGameEvent.AddListener(listener, [&](bool toMain) { heard.push_back(toMain ? "main" : "levels"); });
  GameBus::PageOpenEvent.Invoke(2);
  GameBus::LeaveGameEvent.Invoke(false);
  EXPECT_EQ(heard, (std::vector<std::string>{"a2", "b2", "levels"}));
}

TEST_F(EventHubTest, AnchorsTravelWithTheirFourReferences) {
  SceneObject& bounds = scene.CreateObject("bounds");
  SceneObject& max = scene.CreateObject("max");
  SceneObject& min = scene.CreateObject("min");
  SceneObject& offset = scene.CreateObject("offset");
  const SceneObject* got = nullptr;
  // Four different objects are passed, so finding the third one under min also shows that the
  // constructor arguments were not mixed up.
  GameBus::InitAnchorsEvent.AddListener(bounds, [&](const shell::Messages::AnchorsData& a) { got = a.min.Get(); });
  GameBus::InitAnchorsEvent.Invoke(shell::Messages::AnchorsData(&bounds, &max, &min, &offset));
  EXPECT_EQ(got, &min);
}

// The base takes the derived class as its template argument, while Other is a plain component,
// which shows that lookup and binding do not depend on that base.
class Manager : public shell::PerstitentObject<Manager> {};
class Other : public Component {};

TEST_F(EventHubTest, GetItemFindsOnlyActiveInstancesAndInstallBindsInOrder) {
  EXPECT_EQ(shell::GlobalDIHandler::GetItem<Manager>(), nullptr);
  SceneObject& holder = scene.CreateObject("managers");
  Manager& m = holder.AddComponent<Manager>();
  EXPECT_EQ(shell::GlobalDIHandler::GetItem<Manager>(), &m);
  holder.SetActive(false);
  EXPECT_EQ(shell::GlobalDIHandler::GetItem<Manager>(), nullptr) << "nothing is cached";
  holder.SetActive(true);

  engine::Services services;
  shell::GlobalDIHandler::Install<Manager, Other>(services);
  EXPECT_EQ(services.Get<Manager>(), &m);
  EXPECT_EQ(services.Get<Other>(), nullptr) << "a type with no instance is left unbound";

  // Created only after the first install, which needed a scene without any instance of this type.
  Other& configured = scene.CreateObject("configured").AddComponent<Other>();
  auto& local = scene.CreateObject("installer").AddComponent<shell::LocalDIHandler>();
  // The two ways to bind: BindFound is given only a type, whose instance has to be looked up, and
  // BindField is given the very object to use. Both are called before the container exists and
  // reach it through Install.
  local.BindFound<Manager>();
  local.BindField<Other>(&configured);
  engine::Services sceneServices;
  local.Install(sceneServices);
  EXPECT_EQ(sceneServices.Get<Manager>(), &m);
  EXPECT_EQ(sceneServices.Get<Other>(), &configured);
}

TEST_F(EventHubTest, PersistentManagerKeepsItsParentAcrossSceneUnload) {
  engine::Scene& game = engine.CreateScene("Game");
  SceneObject& holder = game.CreateObject("Managers");
  SceneObject& object = holder.CreateChild("SoundsManager");
  object.SetActive(false);  // configured before it wakes, as the scene builder does
  // The flag is set on the child, but the check below is on its parent: the whole branch has to
  // survive the unload, not just the flagged object.
  object.AddComponent<Manager>().dontDestroyOnLoad = true;
  object.SetActive(true);
  SceneObject& plain = game.CreateObject("Plain");
  plain.CreateChild("Transient").AddComponent<Manager>();  // flag clear: nothing kept
  // Taken before the unload, because a Ref can be tested after its object is destroyed and a plain
  // reference cannot.
  engine::Ref<SceneObject> kept(holder), lost(plain);
  engine.UnloadScene(game);
  EXPECT_TRUE(kept);
  EXPECT_FALSE(lost);
}

TEST_F(EventHubTest, YieldersShareOneWaitPerDuration) {
  // Addresses are compared, not values: the same duration has to return the very same wait object.
  EXPECT_EQ(&shell::Yielders::Get(0.5f), &shell::Yielders::Get(0.5f));
  EXPECT_NE(&shell::Yielders::Get(0.5f), &shell::Yielders::Get(0.3f));
  EXPECT_EQ(&shell::Yielders::EndOfFrame(), &shell::Yielders::EndOfFrame());
}

class Host : public Component {};

TEST_F(EventHubTest, WaitAndDoCallsItsActionAfterTheDelayAndAnEmptyActionOnlyWaits) {
  Host& host = scene.CreateObject("host").AddComponent<Host>();
  int called = 0;
  auto withAction = host.StartRoutine(shell::Yielders::WaitAndDo(0.5f, [&] { ++called; }));
  auto empty = host.StartRoutine(shell::Yielders::WaitAndDo(0.5f, nullptr));
  // Four steps of 0.1 s make 0.4 s, still short of the delay of 0.5 s; the single step further
  // down completes it.
  Step(4, 0.1);
  EXPECT_EQ(called, 0);
  EXPECT_TRUE(empty.IsRunning());
  Step(1, 0.1);
  EXPECT_EQ(called, 1);
  EXPECT_FALSE(withAction.IsRunning());
  EXPECT_FALSE(empty.IsRunning());
}

TEST(ShuffleListTest, TwoElementsSwapAboutHalfTheTime) {
  int swapped = 0;
  const int runs = 4000;
  for (int seed = 0; seed < runs; ++seed) {
    // Every run has its own fixed seed, so the count of swaps is the same each time the test runs.
    // The tolerance of 0.04 allows 1840 to 2160 swaps in 4000 runs.
    engine::Random::InitState(std::uint32_t(seed));
    std::vector<int> list{1, 2};
    shell::Extensions::ShuffleList(list);
    ASSERT_TRUE((list == std::vector<int>{1, 2}) || (list == std::vector<int>{2, 1}));
    swapped += list[0] == 2;
  }
  EXPECT_NEAR(double(swapped) / runs, 0.5, 0.04);
}

TEST(ShuffleListTest, ShortListsDrawNoRandomNumbersAndLongerOnesKeepTheirElements) {
  engine::Random::InitState(3);
  std::vector<int> empty, one{7};
  shell::Extensions::ShuffleList(empty);
  shell::Extensions::ShuffleList(one);
  EXPECT_EQ(engine::Random::DrawCount(), 0u);
  EXPECT_EQ(one, std::vector<int>{7});
  std::vector<int> many{1, 2, 3, 4, 5, 6};
  shell::Extensions::ShuffleList(many);
  // For six elements n goes 6, 5, 4, 3, 2, which makes five draws.
  EXPECT_EQ(engine::Random::DrawCount(), 5u) << "one draw per step while n > 1";
  // The shuffled order is not what is tested; sorting shows that no element was lost or doubled.
  std::sort(many.begin(), many.end());
  EXPECT_EQ(many, (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

}  // namespace
