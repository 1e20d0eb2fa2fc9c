#include "game/painting/painting_puzzle_item.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/gfx/fill_weight_effect.h"
#include "game/painting/painting_puzzle.h"

namespace painting {

namespace puzzle_item_parts {
// How quickly the swell follows the finger (per second): soft, not a jump.
constexpr float kSwellRate = 10;
}  // namespace puzzle_item_parts

void PaintingPuzzleItem::Start() {
  // Transparent corners of the picture must not catch the pointer meant for a neighbour.
  if (image) image->alphaHitTestMinimumThreshold = 0.5f;
}

engine::Color PaintingPuzzleItem::FindColor(const engine::Sprite* picture) {
  if (!picture || !picture->texture) return {0, 0, 0, 0};
  const engine::Texture& t = *picture->texture;
  const int x0 = int(picture->rect.x), y0 = int(picture->rect.y);
  const int w = int(picture->rect.width), h = int(picture->rect.height);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const engine::Color32 p = t.GetPixel(x0 + x, y0 + y);
      if (p.a == 255) return {p.r / 255.0f, p.g / 255.0f, p.b / 255.0f, 1};
    }
  const engine::Color32 c = t.GetPixel(x0 + w / 2, y0 + h / 2);
  return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
}

void PaintingPuzzleItem::Initialize(ColorContainer& palette, PaintingPuzzle& board) {
  const engine::Sprite* picture = image ? image->sprite.get() : nullptr;
  if (!picture) engine::Log::Error("Painting puzzle piece {} has no picture; no colour fills it", Owner().Name());
  color_ = FindColor(picture);
  // Each piece its own "_Weight": the template's material is shared by every piece.
  if (image) {
    image->material = image->material ? image->material->Clone()
                                      : std::make_shared<engine::Material>(
                                            "PaintingPuzzlePiece", std::make_shared<engine::FillWeightEffect>());
  }
  colorContainer = &palette;
  paintPuzzle = &board;
  // A board started again begins empty: a piece that had counted must count again.
  isReady = false;
  filling_ = false;
  SetWeight(0);
}

void PaintingPuzzleItem::OnPointerEnter(engine::PointerEventData&) {
  isEnter = true;
  // A finger on a piece always gets an answer: without its colour chosen, the board shows which one.
  const auto& chosen = colorContainer ? colorContainer->Color() : std::optional<engine::Color>{};
  if (weight < 1 && !(chosen && *chosen == color_) && paintPuzzle) paintPuzzle->ShowColourOf(*this);
}

void PaintingPuzzleItem::OnPointerExit(engine::PointerEventData&) { isEnter = false; }

void PaintingPuzzleItem::SetWeight(float value) {
  weight = std::clamp(value, 0.0f, 1.0f);
  if (image && image->material) image->material->SetFloat(engine::FillWeightEffect::kWeight, weight);
}

void PaintingPuzzleItem::Update() {
  const float dt = engine::Time::DeltaTime();
  const auto& chosen = colorContainer ? colorContainer->Color() : std::optional<engine::Color>{};
  filling_ = isEnter && chosen && *chosen == color_;
  if (filling_) {
    SetWeight(weight + dt * kFillPerSecond);
    if (!isReady && weight >= kReadyWeight) {
      isReady = true;
      if (paintPuzzle) paintPuzzle->onItemFilled.Invoke();
    }
  } else if (isReady && weight < 1 && paintPuzzle && paintPuzzle->IsComplete()) {
    // The board is done: what is left of the last pieces fills in by itself, so the whole picture shows.
    SetWeight(weight + dt * kFillPerSecond * 2);
  }
  // A soft swell while the finger fills the piece, settling back when it stops or the piece is full.
  const float target = filling_ && weight < 1 ? kFillingSwell : 1.0f;
  engine::UiRect& r = Rect();
  const float k = std::min(1.0f, dt * puzzle_item_parts::kSwellRate);
  const float s = r.localScale.x + (target - r.localScale.x) * k;
  r.localScale = {s, s, 1};
}

}  // namespace painting
