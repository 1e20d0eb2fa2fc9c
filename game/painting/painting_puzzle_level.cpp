/*
 * Builds the pieces of a puzzle level from its template and hands them to the board to run. Each
 * start clears the previous level before loading the next template, so pieces never mix between
 * levels. A missing board, palette or template, or a template without a single picture, ends the
 * start early with a routine that leaves the level. Completion comes back through the board's
 * event.
 */
#include "game/painting/painting_puzzle_level.h"

#include "engine/core/log.h"
#include "engine/gfx/fill_weight_effect.h"
#include "game/content/painting_level_data.h"

namespace painting {

void PaintingPuzzleLevel::ClearBoard() {
  if (board) {
    for (auto& piece : board->pieces)
      if (piece) {
        // Hidden at once: the destruction waits for the end of the frame.
        piece->Owner().SetActive(false);
        piece->Owner().Destroy();
      }
    board->pieces.clear();
  }
  // The overlay lets go of its picture before the template that supplied it releases its own.
  if (lines) lines->sprite.reset();
  if (template_) template_->ReleasePictures();
  template_.reset();
}

void PaintingPuzzleLevel::StartLevel(int level) {
  // Subscribes once, however often levels start; a second listener would run onCompleted twice for
  // one board. Without a board the flag stays false, so a later start can still subscribe.
  if (!listening_ && board) {
    listening_ = true;
    board->onBoardCompleted.AddListener(*this, [this] {
      if (onCompleted) onCompleted();
    });
  }
  if (applyLayout) applyLayout();
  ClearBoard();
  if (!board || !palette) {
    engine::Log::Error("Painting puzzle level {}: the view has no board or palette; back to the level screen", level);
    StartRoutine(LeaveAfterFrame(leave));
    return;
  }
  template_ = content::PaintingLevelData::GetLevel(level);
  if (!template_) {
    engine::Log::Error("Painting puzzle level {} has no board template; back to the level screen", level);
    StartRoutine(LeaveAfterFrame(leave));
    return;
  }
  // One material for the template; each piece takes its own copy when the board starts.
  auto material = std::make_shared<engine::Material>("PaintingPuzzlePiece", std::make_shared<engine::FillWeightEffect>());
  // k also counts pieces left out, so fallback names keep the template position: if the second of
  // three unnamed pieces has no picture, the others are Piece1 and Piece3.
  int k = 0, missing = 0;
  for (content::PaintingPuzzlePieceTemplate& p : template_->pieces) {
    ++k;
    std::shared_ptr<engine::Sprite> sprite = p.sprite.Get();
    if (!sprite) {
      ++missing;
      continue;
    }
    engine::SceneObject& o = board->Owner().CreateChild(p.name.empty() ? "Piece" + std::to_string(k) : p.name);
    engine::UiRect& r = o.Rect();
    r.anchorMin = r.anchorMax = {0.5f, 0.5f};
    r.anchoredPosition = p.home;
    r.sizeDelta = p.size;
    auto& image = o.AddComponent<engine::Image>();
    image.sprite = sprite;
    image.material = material;
    image.alphaHitTestMinimumThreshold = 0.5f;  // from the first frame on, before the piece's own start
    auto& item = o.AddComponent<PaintingPuzzleItem>();
    item.image = &image;
    board->pieces.emplace_back(&item);
  }
  if (board->pieces.empty()) {
    engine::Log::Error("Painting puzzle level {}: none of its {} pieces has a picture; back to the level screen",
                       level, k);
    StartRoutine(LeaveAfterFrame(leave));
    return;
  }
  if (missing > 0)
    engine::Log::Error("Painting puzzle level {}: {} of its {} pieces have no picture; they are left out", level,
                       missing, k);
  if (lines) {
    lines->sprite = template_->lines.IsSet() ? template_->lines.Get() : nullptr;
    lines->Owner().SetActive(lines->sprite != nullptr);
  }
  // Comes last because the board takes its count and the palette's colours from the pieces present
  // now.
  board->StartLevel(*palette);
}

}  // namespace painting
