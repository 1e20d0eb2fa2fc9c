// The game handlers pass the flow's later level starts (next level, replay) only to the game on screen.
#include <gtest/gtest.h>

#include <vector>

#include "game/flow/game_handler.h"
#include "game/flow/scene_controller.h"
#include "game/shell/base/game_type.h"
#include "tests/support/engine_fixture.h"

namespace {

// Records the levels it is told to start, so a test can see which handler passed a start on. It is
// a component because the handler's gameManager points at something living on the view's own
// object.
class StartRecorder : public engine::Component, public flow::LevelStarter {
 public:
  std::vector<int> started;
  void StartLevel(int level) override { started.push_back(level); }
};

class GameHandlerTest : public testing_support::EngineFixture {
 protected:
  struct View {
    flow::GameHandler* handler;
    StartRecorder* manager;
  };
  View MakeView(int game) {
    engine::SceneObject& o = scene.CreateObject("View" + std::to_string(game));
    // The view stays inactive while the handler gets its manager and controller, and MakeView
    // returns it that way. The tests then call InitGameLevel with both pointers already set.
    o.SetActive(false);
    View v{flow::AddGameHandler(o, game), &o.AddComponent<StartRecorder>()};
    v.handler->gameManager = v.manager;
    v.handler->sceneController = &controller;
    return v;
  }

  // Both views share this one controller, so a single event reaches the handlers of the hidden and
  // the shown game alike.
  flow::SceneController& controller = scene.CreateObject("Flow").AddComponent<flow::SceneController>();
};

TEST_F(GameHandlerTest, OnlyTheGameOnScreenStartsTheFlowsNextLevel) {
  View jigsaw = MakeView(shell::Jigsaw), mixup = MakeView(shell::Merge);
  jigsaw.handler->InitGameLevel(shell::Jigsaw, 3);
  Step();
  jigsaw.handler->Owner().SetActive(false);  // back to the menu
  mixup.handler->InitGameLevel(shell::Merge, 5);
  Step();

  // Level 6 goes out to both handlers. The mixup list grows from 5 to 5, 6, while the jigsaw list
  // keeps its 3.
  controller.onGameSceneLoaded.Invoke(6);
  EXPECT_EQ(mixup.manager->started, (std::vector<int>{5, 6}));
  EXPECT_EQ(jigsaw.manager->started, (std::vector<int>{3})) << "a hidden game starts nothing";
}

TEST_F(GameHandlerTest, EachGameGetsItsOwnHandlerClass) {
  engine::SceneObject& o = scene.CreateObject("Views");
  EXPECT_NE(dynamic_cast<flow::MixupGameHandler*>(flow::AddGameHandler(o, shell::Merge)), nullptr);
  EXPECT_NE(dynamic_cast<flow::PutInGameHandler*>(flow::AddGameHandler(o, shell::PutIn)), nullptr);
  EXPECT_NE(dynamic_cast<flow::JigsawGameHandler*>(flow::AddGameHandler(o, shell::Jigsaw)), nullptr);
  EXPECT_NE(dynamic_cast<flow::PaintingGameHandler*>(flow::AddGameHandler(o, shell::Painting)), nullptr);
  // A number without a handler class gives null instead of some default handler.
  EXPECT_EQ(flow::AddGameHandler(o, 7), nullptr);
}

}  // namespace
