// The Mixup game as the scene builds it, on a 1920 x 1080 screen: the view with its manager, the flow
// controller on the Mixup game, every sound start and every completion recorded, and a child's hand
// that puts pieces on their homes.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "game/flow/scene_controller.h"
#include "game/puzzles/drop_on_pieces/puzzle_object.h"
#include "game/puzzles/drop_on_pieces/puzzle_piece.h"
#include "game/scenes/mixup_view.h"
#include "game/shell/device_controller.h"
#include "game/shell/game_bus.h"
#include "game/shell/base/game_type.h"
#include "tests/game/audio/sounds_test_fixture.h"

namespace mixup_tests {

class MixupGameTest : public audio_tests::SoundsUiTest {
 protected:
  using Board = puzzles::drop_on_pieces::PuzzleObject;

  MixupGameTest() {
    flow::SceneController::currentGameIndex = shell::Merge;
    flow::SceneController::currentLevel = 1;
    controller = &scene.CreateObject("SceneController").AddComponent<flow::SceneController>();
    controller->SetGameType(shell::Merge);
    controller->onLevelComplete.AddListener([this](int game, int level) { reports.push_back({game, level}); });
    shell::GameBus::GameCompletedEvent.AddListener(*controller, [this] { ++gameCompleted; });
    scene.CreateObject("DeviceController").AddComponent<shell::DeviceController>();
  }

  /// The view under a canvas, shown or hidden; a hidden one is shown later the way its handler does.
  void Build(bool active = true, scenes::MixupViewOptions options = {}) {
    engine::SceneObject& canvas = scene.CreateObject("GameCanvas");
    canvas.AddComponent<engine::Canvas>();
    gameView = &canvas.CreateChild("MixupView");
    gameView->Rect().Stretch();
    gameView->SetActive(active);
    view = scenes::BuildMixupView(*gameView, std::move(options));
    Step();
  }

  Board* board() const { return view.manager->puzzleObject.Get(); }

  /// Starts `level` and runs until its pieces wait, draggable, on their places.
  void StartAndWait(int level) {
    view.manager->StartLevel(level);
    ASSERT_TRUE(StepUntil(
        [&] {
          Board* b = board();
          if (!b || b->pieces.empty()) return false;
          for (auto& p : b->pieces)
            if (!p->isPuzzleActive) return false;
          return true;
        },
        8))
        << "level " << level << " never became playable";
  }

  /// Puts every piece on its home and runs the put check, as a drag step there would.
  void SnapAll() {
    Board* b = board();
    ASSERT_NE(b, nullptr);
    for (auto& p : b->pieces) {
      auto home = b->piecesTargetPositions.find(p.Get());
      if (home == b->piecesTargetPositions.end()) continue;
      p->Position(home->second);
      b->CheckPiecePutPosition(*p);
      Step();
    }
  }

  /// Game time of the first start of `title`; -1 when it has not started.
  double StartTime(std::string_view title) const {
    for (auto& s : starts)
      if (s.clip == title) return s.time;
    return -1;
  }
  /// Titles started so far that begin with `prefix`.
  std::vector<std::string> StartedLike(std::string_view prefix) const {
    std::vector<std::string> out;
    for (auto& title : Started())
      if (title.rfind(prefix, 0) == 0) out.push_back(title);
    return out;
  }
  int CountStarted(std::string_view title) const {
    auto all = Started();
    return int(std::count(all.begin(), all.end(), std::string(title)));
  }

  flow::SceneController* controller = nullptr;
  engine::SceneObject* gameView = nullptr;
  scenes::MixupView view;
  std::vector<std::pair<int, int>> reports;
  int gameCompleted = 0;
};

}  // namespace mixup_tests
