// A puzzle board scene: a 1920x1080 canvas (one layout unit is one pixel), the sound manager, the flow
// controller on a chosen game, and a board with four pieces (their outline effect on), four start slots
// away from the picture, the whole picture, the silhouette, and optionally the shine effect.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/gfx/effect_registry.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "game/flow/scene_controller.h"
#include "game/puzzles/piece_shining.h"
#include "game/puzzles/puzzle_object.h"
#include "game/puzzles/puzzle_piece.h"
#include "game/puzzles/sprite_outline.h"
#include "game/save/save_manager.h"
#include "game/shell/game_bus.h"
#include "game/shell/base/game_type.h"
#include "tests/game/audio/sounds_test_fixture.h"

namespace puzzles_tests {

class PuzzleBoardTest : public audio_tests::SoundsUiTest {
 protected:
  static constexpr int kPieces = 4;
  /// The homes of the pieces in the board (anchored, board at the screen centre): a 2 x 2 picture.
  static constexpr engine::Vec2 kHomes[kPieces] = {{-100, 100}, {100, 100}, {-100, -100}, {100, -100}};
  /// The start slots (world = screen pixels).
  static constexpr engine::Vec3 kSlots[kPieces] = {{300, 200, 0}, {300, 800, 0}, {1600, 200, 0}, {1600, 800, 0}};

  PuzzleBoardTest() : canvas(scene.CreateObject("Canvas")) {
    canvas.AddComponent<engine::Canvas>();
    flow::SceneController::currentGameIndex = shell::Jigsaw;
    flow::SceneController::currentLevel = 3;
    controller = &scene.CreateObject("SceneController").AddComponent<flow::SceneController>();
    controller->SetGameType(shell::Jigsaw);
    controller->onLevelComplete.AddListener([this](int, int) { ++reported; });
    shell::GameBus::GameCompletedEvent.AddListener(*controller, [this] { ++gameCompleted; });
    shell::GameBus::AnimationEndedEvent.AddListener(*controller, [this] { ++animationEnded; });
    outlineMaterial = engine::EffectRegistry::MakeMaterial("Outline", "OutlineGlow");
  }
  ~PuzzleBoardTest() override { puzzles::PuzzlePiece::MIN_SCALE = 0.7f; }

  /// Builds the board (with the shine when asked) and runs its first frame.
  void Build(bool withShine = false) {
    engine::SceneObject& o = canvas.CreateChild("Board");
    o.Rect().sizeDelta = {400, 400};
    o.SetActive(false);
    board = &o.AddComponent<puzzles::PuzzleObject>();
    engine::SceneObject& bg = o.CreateChild("Silhouette");
    bg.Rect().Stretch();
    board->backgroundImage = &bg.AddComponent<engine::Image>();
    engine::SceneObject& fill = o.CreateChild("Picture");
    fill.Rect().Stretch();
    fill.AddComponent<engine::Image>().raycastTarget = false;
    board->fillImage = &fill;
    board->outlineMaterial = outlineMaterial;
    for (int i = 0; i < kPieces; ++i) {
      engine::SceneObject& p = o.CreateChild("Piece " + std::to_string(i));
      p.Rect().sizeDelta = {200, 200};
      p.Rect().anchoredPosition = kHomes[i];
      p.AddComponent<engine::Image>();
      auto& outline = p.AddComponent<puzzles::SpriteOutline>();
      outline.mat = outlineMaterial;
      pieces.push_back(&p.AddComponent<puzzles::PuzzlePiece>());
      board->pieces.push_back(pieces.back());
    }
    for (int i = 0; i < kPieces; ++i) {
      engine::SceneObject& s = canvas.CreateChild("Slot " + std::to_string(i));
      s.Rect().SetPosition(kSlots[i]);
      slots.push_back(&s);
    }
    if (withShine) {
      engine::SceneObject& s = o.CreateChild("Shine");
      shine = &s.AddComponent<puzzles::PieceShining>();
      shine->myImage = &s.AddComponent<engine::Image>();
      shine->myImage->color = {1, 1, 0.8f, 1};
      shine->speed = 2;
      for (int i = 0; i < kPieces; ++i) shine->pieces.push_back({&pieces[std::size_t(i)]->Owner(), kHomes[i], 10.0f * float(i)});
      board->pieceShining = shine;
    }
    o.SetActive(true);
    Step();
  }

  /// Initialises the board and runs its start animation (not yet advanced).
  void StartBoard() {
    board->Initialize(slots, &canvas, false);
    board->StartMovePieces();
    board->StartRoutine(board->StartAnimation());
  }

  /// Puts the piece on its home and runs the put check, as a drag step there would.
  void SnapByHand(int i) {
    pieces[std::size_t(i)]->Position(kHomes[i]);
    board->CheckPiecePutPosition(*pieces[std::size_t(i)]);
  }

  /// Presses on the piece and starts its drag with a 2-pixel move; the pointer stays down.
  void BeginDrag(puzzles::PuzzlePiece& p) {
    const engine::Vec2 at = p.Rect().Position().xy();
    Pointer().PressAt(at, engine::PointerSource::Touch);
    Step();
    Pointer().MoveTo(at + engine::Vec2{2, 0});
    Step();
  }
  /// Moves the pointer so that the dragged piece is shown at `world` from the next frame on.
  void DragTo(const puzzles::PuzzlePiece& p, engine::Vec2 world) {
    Pointer().MoveTo(world + p.dragOffset.xy());
    Step();
  }

  /// The start slot (world) the shuffle gave piece i.
  engine::Vec3 SlotOf(int i) const { return board->shuffledRectList[std::size_t(i)]->Rect().Position(); }

  float TouchAlpha(int i) const {
    auto& image = *pieces[std::size_t(i)]->GetComponent<engine::Image>();
    return image.material ? image.material->GetFloat(puzzles::SpriteOutline::TOUCH_ALPHA, -1) : -1;
  }

  engine::SceneObject& canvas;
  flow::SceneController* controller = nullptr;
  std::shared_ptr<engine::Material> outlineMaterial;
  puzzles::PuzzleObject* board = nullptr;
  puzzles::PieceShining* shine = nullptr;
  std::vector<puzzles::PuzzlePiece*> pieces;
  std::vector<engine::Ref<engine::SceneObject>> slots;
  int reported = 0;
  int gameCompleted = 0;
  int animationEnded = 0;
};

}  // namespace puzzles_tests
