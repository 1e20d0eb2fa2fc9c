/*
 * Checks how an event calls its listeners: in the order they were added, skipping those whose
 * owning object is gone, and from a list that a listener may change during the call. Listeners
 * write to locals captured by reference, which each test reads after Invoke returns.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/event.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::Event;

class EventTest : public testing_support::EngineFixture {};

TEST_F(EventTest, ListenersRunInSubscriptionOrder) {
  Event<int> e;
  std::vector<int> order;
  e.Invoke(1);  // no listeners: nothing happens
  e.AddListener([&](int v) { order.push_back(v * 10 + 1); });
  e.AddListener([&](int v) { order.push_back(v * 10 + 2); });
  e.Invoke(3);
  EXPECT_EQ(order, (std::vector<int>{31, 32}));
}

TEST_F(EventTest, ListenerOfADestroyedOwnerIsSkipped) {
  Event<> e;
  auto& board = scene.CreateObject("board");
  auto& keeper = scene.CreateObject("keeper");
  int boardCalls = 0, keeperCalls = 0;
  e.AddListener(board, [&] { ++boardCalls; });
  e.AddListener(keeper, [&] { ++keeperCalls; });
  e.Invoke();
  board.Destroy();
  // Destroy takes effect only when a frame ends; without this step board would still be alive and
  // its listener would count a second call.
  Step();
  e.Invoke();
  EXPECT_EQ(boardCalls, 1);
  EXPECT_EQ(keeperCalls, 2);
  EXPECT_EQ(e.ListenerCount(), 1u);
}

TEST_F(EventTest, ChangesDuringInvokeAreSafe) {
  Event<> e;
  std::vector<int> order;
  engine::ListenerId second;
  e.AddListener([&] {
    order.push_back(1);
    e.RemoveListener(second);
    e.AddListener([&] { order.push_back(3); });
  });
  // Assigned before Invoke runs, so the first listener, which holds second by reference, removes
  // the right one.
  second = e.AddListener([&] { order.push_back(2); });
  e.Invoke();
  EXPECT_EQ(order, (std::vector<int>{1})) << "removed at once, added ones wait";
  order.clear();
  e.Invoke();
  EXPECT_EQ(order, (std::vector<int>{1, 3}));
}

}  // namespace
