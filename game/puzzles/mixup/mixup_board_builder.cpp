/*
 * Turns a board template into a ready tree of scene objects under the given parent. Build first
 * gathers the pieces whose pictures load, then creates the root with its stacked picture layers,
 * then the piece objects, and finally the board component that ties them together. The pieces and
 * the board refer to each other, so the links are made at the end, when both sides exist. The
 * outline material is shared by the board and its pieces.
 */
#include "game/puzzles/mixup/mixup_board_builder.h"

#include <string>

#include "engine/core/log.h"
#include "engine/gfx/effect_registry.h"
#include "engine/motion/animator.h"
#include "engine/ui/image.h"
#include "game/puzzles/drop_on_pieces/puzzle_object.h"
#include "game/puzzles/drop_on_pieces/puzzle_piece.h"
#include "game/puzzles/mixup/voice_clips.h"
#include "game/puzzles/sprite_outline.h"

namespace puzzles::mixup {

namespace {

engine::SceneObject& BoardLayer(engine::SceneObject& parent, std::string name) {
  engine::SceneObject& o = parent.CreateChild(std::move(name));
  o.Rect().Stretch();
  return o;
}

// Touches are switched off for whatever is made here, so the stretched layers do not catch presses
// meant for a piece. The pieces are made here too and start out untouchable until other code
// switches them on.
engine::Image& BoardPicture(engine::SceneObject& o, std::shared_ptr<engine::Sprite> sprite, engine::Color color) {
  auto& image = o.AddComponent<engine::Image>();
  image.sprite = std::move(sprite);
  image.color = color;
  image.raycastTarget = false;
  return image;
}

}  // namespace

// Returns null when no piece has a picture, and does so before any object is created, so the
// caller has nothing to clear away. Otherwise the board lives on a child of parent, and the caller
// removes it by destroying the board's owner.
drop_on_pieces::PuzzleObject* MixupBoardBuilder::Build(engine::SceneObject& parent,
                                                        const content::MixupBoardTemplate& t) {
  struct Part {
    // Points into the template's own list, which is fine because parts does not outlive this call.
    const content::MixupPieceTemplate* piece;
    std::shared_ptr<engine::Sprite> sprite;
  };
  std::vector<Part> parts;
  for (const auto& piece : t.pieces) {
    auto sprite = piece.sprite.Get();
    if (!sprite) {
      engine::Log::Error("Mixup board {}: piece \"{}\" has no picture ({}); the level plays without it", t.name,
                         piece.name, piece.sprite.Path());
      continue;
    }
    parts.push_back({&piece, std::move(sprite)});
  }
  if (parts.empty()) return nullptr;

  engine::SceneObject& root = parent.CreateChild("Board " + t.name);
  root.Rect().sizeDelta = t.size;
  root.Rect().localScale = {t.scale, t.scale, 1};

  // The silhouette: the picture's shape in its target colour, dark while the pieces are away.
  auto silhouetteMaterial = engine::EffectRegistry::MakeMaterial("MixupSilhouette " + t.name, "Silhouette");
  auto silhouetteSprite = t.silhouette.Get();
  engine::Image& silhouette = BoardPicture(BoardLayer(root, "Silhouette"), silhouetteSprite, engine::Color::White());
  silhouette.material = silhouetteMaterial;
  // The whole picture: the board shows it, lit, when every piece is home.
  engine::SceneObject& whole = BoardLayer(root, "Whole");
  BoardPicture(whole, t.fillImage.Get(), engine::Color::White());
  // The picture in full colour while the board drops in and the pieces light up; the "End" animation
  // brings it back.
  engine::Image& cover = BoardPicture(BoardLayer(root, "Picture"), t.fillImage.Get(), engine::Color::White());

  auto outlineMaterial = engine::EffectRegistry::MakeMaterial("MixupPieceOutline " + t.name, "OutlineGlow");
  // The board is still built when the material could not be made; the pieces then carry an empty
  // outline material.
  if (outlineMaterial) {
    outlineMaterial->SetColor("_OutlineColor", {1.0f, 0.93f, 0.55f, 1});
    outlineMaterial->SetFloat("_OutlineWidth", 10);
  }
  engine::SceneObject& layer = BoardLayer(root, "Pieces");
  std::vector<engine::Ref<puzzles::PuzzlePiece>> pieces;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    // Numbered by the pieces that are left, not by their place in the template: if the second of
    // three has no picture, the third becomes "Piece 2".
    engine::SceneObject& o = layer.CreateChild("Piece " + std::to_string(i + 1));
    o.Rect().sizeDelta = parts[i].piece->size;
    o.Rect().anchoredPosition = parts[i].piece->home;
    engine::Image& image = BoardPicture(o, parts[i].sprite, engine::Color::White());
    image.alphaHitTestMinimumThreshold = 0.3f;  // a piece takes touches on its own shape only
    auto& outline = o.AddComponent<puzzles::SpriteOutline>();
    outline.outlineImage = &image;
    outline.mat = outlineMaterial;
    // Collected in a list of its own because the board component is added further down.
    pieces.push_back(&o.AddComponent<drop_on_pieces::PuzzlePiece>());
  }

  auto& animator = root.AddComponent<engine::Animator>();
  animator.controllerPath = kAnimatorPath;
  auto& board = root.AddComponent<drop_on_pieces::PuzzleObject>();
  board.animator = &animator;
  board.backgroundImage = &silhouette;
  board.fillImage = &whole;
  board.coverImage = &cover;
  board.outlineMaterial = outlineMaterial;
  board.targetColor = t.targetColor;
  board.xPositionCorrection = t.xPositionCorrection;
  board.clip = VoiceClips::Load(t.clip);
  // Captures nothing, so the board can call it long after Build has returned; the parent inside is
  // the lambda's own argument, not the one given to Build.
  board.blurPanelTemplate = [](engine::SceneObject& parent) -> engine::SceneObject& {
    engine::SceneObject& panel = parent.CreateChild("BlurPanel");
    panel.Rect().Stretch();
    panel.Rect().sizeDelta = {160, 160};
    return panel;
  };
  // Links both ways: each piece learns its board, and the board lists its pieces in template order
  // without the skipped ones.
  for (auto& piece : pieces) {
    piece->puzzleObject = &board;
    board.pieces.push_back(piece);
  }
  return &board;
}

}  // namespace puzzles::mixup
