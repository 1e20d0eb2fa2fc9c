#include "game/painting/painting_puzzle.h"

#include <cstdint>
#include <string>

#include "engine/core/log.h"
#include "engine/core/routine.h"
#include "engine/motion/tween.h"
#include "game/audio/sounds_titles.h"
#include "game/shell/extensions.h"
#include "game/shell/global_di_handler.h"

namespace painting {

namespace puzzle_board_parts {
constexpr float kFillingVolume = 0.45f;
constexpr float kNotThisColourVolume = 0.6f;
// The wiggle: a small swing, soft and short (nothing faster than three swings a second would read as a flash).
constexpr float kWiggleDegrees = 6;
constexpr float kWiggleSeconds = 0.5f;
// The finished picture shows this long, its last pieces filling in, before the level-complete window
// covers it.
constexpr float kFinishedPictureSeconds = 1.5f;
// The counted chimes rise along the board: the three correct-move chimes, then the highest again.
constexpr std::string_view kCountedChimes[] = {audio::SoundsTitles::JigsawCorrect1, audio::SoundsTitles::JigsawCorrect2,
                                               audio::SoundsTitles::JigsawCorrect3};
}  // namespace puzzle_board_parts

void PaintingPuzzle::Start() {
  if (listening_) return;
  listening_ = true;
  onItemFilled.AddListener(*this, [this] { ItemFilled(); });
}

void PaintingPuzzle::StartLevel(ColorContainer& palette) {
  Start();  // a board started before its first frame listens already
  shell::GlobalDIHandler::Resolve(sceneController);
  shell::GlobalDIHandler::Resolve(soundsManager);
  StopFillingSound();
  counter = int(pieces.size());
  counted_ = 0;
  started_ = true;
  std::vector<engine::Color> colors;
  for (auto& piece : pieces) {
    if (!piece) continue;
    piece->Initialize(palette, *this);
    colors.push_back(piece->Color());
  }
  if (colors.empty()) engine::Log::Error("Painting puzzle: the board has no pieces");
  shell::Extensions::ShuffleList(colors);
  palette.Initialize(colors);
}

void PaintingPuzzle::ItemFilled() {
  using namespace puzzle_board_parts;
  if (soundsManager) soundsManager->PlaySound(kCountedChimes[std::min(counted_, 2)]);
  ++counted_;
  --counter;
  if (counter != 0) return;
  StopFillingSound();
  shell::GlobalDIHandler::Resolve(sceneController);
  if (!sceneController) {
    engine::Log::Error("Painting puzzle: no flow controller to tell that the board is complete");
    onBoardCompleted.Invoke();
    return;
  }
  sceneController->Save();
  onBoardCompleted.Invoke();
  StartRoutine([](PaintingPuzzle* self) -> engine::Routine {
    co_await engine::Wait(puzzle_board_parts::kFinishedPictureSeconds);
    if (self->sceneController) self->sceneController->CompleteLevel();
  }(this));
}

void PaintingPuzzle::ShowColourOf(PaintingPuzzleItem& piece) {
  using namespace puzzle_board_parts;
  // A wiggle that starts again replaces the one before, from upright, so none is left standing askew.
  auto wiggle = [](engine::UiRect& rect) {
    const std::string id = "PuzzleWiggle" + std::to_string(reinterpret_cast<std::uintptr_t>(&rect));
    engine::Tween::KillId(id);
    rect.localEulerAngles.z = 0;
    engine::Tween::PunchRotation(rect, {.punch = kWiggleDegrees, .duration = kWiggleSeconds, .vibrato = 3, .id = id});
  };
  wiggle(piece.Rect());
  if (piece.colorContainer)
    for (auto& item : piece.colorContainer->colorItems)
      if (item && &item != &piece.colorContainer->colorItems.back() && item->currentColor == piece.Color())
        wiggle(item->Rect());
  if (soundsManager) soundsManager->PlaySound(audio::SoundsTitles::MatchemInCorrect1, false, kNotThisColourVolume);
}

void PaintingPuzzle::Update() {
  const PaintingPuzzleItem* filling = nullptr;
  for (auto& piece : pieces)
    if (piece && piece->IsFilling() && piece->weight < 1) filling = piece.Get();
  if (!filling) {
    StopFillingSound();
    return;
  }
  if (!fillingSound_ && soundsManager)
    fillingSound_ = soundsManager->PlaySound(audio::SoundsTitles::Draw3, true, puzzle_board_parts::kFillingVolume, true);
  if (fillingSound_) fillingSound_->SetPitch(1 + 0.5f * filling->weight);
}

void PaintingPuzzle::StopFillingSound() {
  if (fillingSound_) fillingSound_->Stop();
  fillingSound_ = {};
}

void PaintingPuzzle::OnDisable() { StopFillingSound(); }

}  // namespace painting
