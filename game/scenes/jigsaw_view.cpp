#include "game/scenes/jigsaw_view.h"

#include <string_view>

#include "engine/gfx/effect_registry.h"
#include "engine/gfx/sprite.h"
#include "engine/motion/animator.h"
#include "engine/motion/clip_player.h"
#include "engine/platform/resources.h"
#include "engine/ui/image.h"
#include "game/celebration/mirrored_image.h"
#include "game/content/content_loaders.h"
#include "game/puzzles/piece_shining.h"
#include "game/puzzles/sprite_outline.h"
#include "game/scenes/layout_blocks.h"

namespace scenes {

namespace {

using puzzles::PieceShining;
using puzzles::jigsaw::JigsawSpritesChanger;

using engine::SceneObject;
using engine::Vec2;

// The art of the quarters is 1024 pixels a side; each quarter's picture reaches past its quarter by
// the depth of its tabs: 672 pixels, at (0 | 352, 0 | 352).
constexpr float kJigsawPictureSize = 1024;
constexpr float kQuarterSize = 672;
constexpr float kQuarterOffset = 352;

engine::Image& ViewPicture(SceneObject& o, std::string_view sprite = {}, engine::Color color = engine::Color::White()) {
  auto& image = o.AddComponent<engine::Image>();
  if (!sprite.empty()) image.sprite = engine::Resources::Load<engine::Sprite>(sprite);
  image.color = color;
  image.raycastTarget = false;
  return image;
}

// A piece's picture centre, relative to the board's centre, in board units.
Vec2 QuarterCentre(float left, float bottom) {
  float k = kJigsawBoardSize / kJigsawPictureSize;
  return {(left + kQuarterSize / 2 - kJigsawPictureSize / 2) * k, (bottom + kQuarterSize / 2 - kJigsawPictureSize / 2) * k};
}

SceneObject& JigsawCompletionStars(SceneObject& parent, std::string name, std::string_view clip, float y) {
  SceneObject& o = AtCentre(parent, std::move(name), {700, 260}, {0, y});
  ViewPicture(o, "UI/complete_stars");
  auto& player = o.AddComponent<engine::ClipPlayer>();
  player.clipPath = std::string(clip);
  player.playOnEnable = true;
  o.SetActive(false);
  return o;
}

}  // namespace

JigsawView BuildJigsawView(SceneObject& parent, JigsawViewOptions options) {
  content::ContentLoaders::Register();  // the screen art is PNG sprites
  JigsawView view;
  SceneObject& root = Fill(parent, "JigsawGame");
  view.root = &root;
  puzzles::jigsaw::GameManager& manager = root.AddComponent<puzzles::jigsaw::GameManager>();
  view.manager = &manager;

  if (options.background) {
    SceneObject& background = AtCentre(root, "Background", {2520, 1080});
    manager.levelBg = &ViewPicture(background, "UI/game_background_jigsaw");
  }

  SceneObject& transparent = Fill(root, "TransparentImage");
  manager.transparentImage = &ViewPicture(transparent, {}, {1, 1, 1, 0});
  transparent.SetActive(false);

  // The completion background: the first three completions of a level get "Show", later ones "Show_second".
  SceneObject& completeBg = Fill(root, "CompleteBg");
  celebration::MirroredImage::Add(AtCentre(completeBg, "Rays", {1600, 1600}), UiArt("complete_rays_quarter"), {1, 1, 1, 0});
  ViewPicture(AtCentre(completeBg, "RaysSecond", {1600, 1600}), "UI/complete_rays_second", {1, 1, 1, 0});
  auto& completeBgAnimator = completeBg.AddComponent<engine::Animator>();
  completeBgAnimator.controllerPath = "Animations/Jigsaw/CompleteBg";
  manager.completeBgAnimator = &completeBgAnimator;

  // The spinning backdrop; it hides itself when it first starts.
  SceneObject& backdrop = Fill(root, "BgComplete");
  SceneObject& salut = AtCentre(backdrop, "Salut", {1900, 1900});
  celebration::MirroredImage::Add(salut, UiArt("complete_rays_quarter"), {1, 1, 1, 0});
  auto& backdropAnimator = backdrop.AddComponent<engine::Animator>();
  backdropAnimator.controllerPath = "Animations/Jigsaw/Backdrop";
  auto& bgComplete = backdrop.AddComponent<celebration::BgComplete>();
  bgComplete.animator = &backdropAnimator;
  bgComplete.salut = &salut;
  manager.completeLevelBg = &bgComplete;
  view.backdrop = &bgComplete;

  // The game area; its width is the slide-in distance, its height the slide-out distance.
  SceneObject& gameArea = Fill(root, "GameLayout");
  view.gameArea = &gameArea;
  manager.draggingArea = &gameArea;
  AtCentre(gameArea, "GameCenter", {10, 10});
  manager.tabletAnchor = &AtCentre(gameArea, "TabletAnchor", {10, 10}, {0, -20});

  // The container that slides in (the board's grand-parent) and that a tablet moves to its anchor.
  SceneObject& posParent = Fill(gameArea, "PosParent");
  manager.posParent = &posParent;
  manager.baseLayout = &AtCentre(posParent, "BaseLayout", {10, 10});
  // Start slots: two on each side of the picture, by proportion so that 4:3 screens keep them in view;
  // the upper ones sit low enough that a piece waiting there stays well clear of the home button.
  for (int i = 0; i < 4; ++i) {
    SceneObject& slot = posParent.CreateChild("Slot " + std::to_string(i + 1));
    float x = i % 2 == 0 ? 0.12f : 0.88f;
    slot.Rect().anchorMin = slot.Rect().anchorMax = {x, i < 2 ? 0.62f : 0.26f};
    slot.Rect().sizeDelta = {10, 10};
    manager.piecePositions.push_back(&slot);
  }

  SceneObject& boardHolder = AtCentre(posParent, "BoardHolder", {kJigsawBoardSize, kJigsawBoardSize});
  SceneObject& preImage = Fill(boardHolder, "PreImage");
  manager.preImage = &ViewPicture(preImage);
  preImage.SetActive(false);

  SceneObject& boardObject = AtCentre(boardHolder, "JigsawBoard", {kJigsawBoardSize, kJigsawBoardSize});
  auto& changer = boardObject.AddComponent<JigsawSpritesChanger>();
  ViewPicture(AtCentre(boardObject, "Frame", {kJigsawBoardSize + 80, kJigsawBoardSize + 80}), "UI/jigsaw_board");
  SceneObject& boardBackground = Fill(boardObject, "Background");
  changer.Background = &ViewPicture(boardBackground);
  // A light veil over the whole picture leaves a ghost of it where the pieces belong.
  ViewPicture(Fill(boardObject, "Veil"), {}, {1, 1, 1, 0.65f});

  struct Quarter {
    std::string_view name;
    float left, bottom;
    engine::Ref<engine::Image> JigsawSpritesChanger::*image;
  };
  const Quarter quarters[4] = {{"TopLeft", 0, kQuarterOffset, &JigsawSpritesChanger::TopLeft},
                               {"TopRight", kQuarterOffset, kQuarterOffset, &JigsawSpritesChanger::TopRight},
                               {"BottomLeft", 0, 0, &JigsawSpritesChanger::BottomLeft},
                               {"BottomRight", kQuarterOffset, 0, &JigsawSpritesChanger::BottomRight}};
  float quarterSide = kQuarterSize * kJigsawBoardSize / kJigsawPictureSize;
  // The pieces and their shine have a layer of their own: a placed piece goes behind the pieces still in
  // play, not behind the board's background.
  SceneObject& piecesLayer = Fill(boardObject, "Pieces");
  auto outlineMaterial = engine::EffectRegistry::MakeMaterial("JigsawPieceOutline", "OutlineGlow");
  if (outlineMaterial) {
    outlineMaterial->SetColor("_OutlineColor", {1.0f, 0.86f, 0.3f, 1});
    outlineMaterial->SetFloat("_OutlineWidth", 10);
  }
  for (int i = 0; i < 4; ++i) {
    const Quarter& q = quarters[i];
    SceneObject& pieceObject =
        AtCentre(piecesLayer, std::string(q.name), {quarterSide, quarterSide}, QuarterCentre(q.left, q.bottom));
    engine::Image& image = ViewPicture(pieceObject);
    image.raycastTarget = true;
    image.alphaHitTestMinimumThreshold = 0.5f;  // the tabs overlap: only the piece's own shape takes touches
    changer.*(q.image) = &image;
    // A warm glow along the piece's own edge lights up as the level starts (each piece animates a copy).
    auto& outline = pieceObject.AddComponent<puzzles::SpriteOutline>();
    outline.outlineImage = &image;
    outline.mat = outlineMaterial;
    auto& piece = pieceObject.AddComponent<puzzles::jigsaw::PuzzlePiece>();
    piece.pieceImage = &image;
    view.pieces[std::size_t(i)] = &piece;
  }

  SceneObject& allImage = Fill(boardObject, "AllImage");
  changer.AllImage = &ViewPicture(allImage);
  changer.PreImage = manager.preImage;

  SceneObject& shineObject = AtCentre(piecesLayer, "Shine", {quarterSide, quarterSide});
  // The shine lends itself the snapped piece's picture and lights it along the piece's own outline.
  auto& shineImage = ViewPicture(shineObject, {}, {1, 1, 1, 0});
  shineImage.material = engine::EffectRegistry::MakeMaterial("JigsawPieceShine", "Flash");
  if (shineImage.material) {
    shineImage.material->SetFloat("_Intensity", 1);
    shineImage.material->SetFloat("_EdgeWidth", 24);
    shineImage.material->SetFloat("_InnerIntensity", 0.25f);
  }
  auto& shine = shineObject.AddComponent<PieceShining>();
  shine.myImage = &shineImage;
  shine.speed = 1.5f;
  for (int i = 0; i < 4; ++i)
    shine.pieces.push_back({.piece = &view.pieces[std::size_t(i)]->Owner(),
                            .position = view.pieces[std::size_t(i)]->Owner().Rect().anchoredPosition,
                            .z = 0});

  auto& board = boardObject.AddComponent<puzzles::jigsaw::PuzzleObject>();
  board.spritesChanger = &changer;
  board.gameLayoutHolder = &gameArea;
  board.gameCenter = gameArea.FindChild("GameCenter");
  board.fillImage = &allImage;
  board.backgroundImage = changer.Background;
  board.pieceShining = &shine;
  for (auto& piece : view.pieces) {
    board.pieces.push_back(piece);
    piece->puzzleObject = &board;
  }
  manager.puzzleObject = &board;
  view.board = &board;

  manager.completeAnimation = &JigsawCompletionStars(root, "CompleteAnimation", "Animations/Jigsaw/CompleteStars", 400);
  manager.completeAnimation2 =
      &JigsawCompletionStars(root, "CompleteAnimation2", "Animations/Jigsaw/CompleteStarsSecond", 380);

  view.hint = &HintHand(root, shell::Jigsaw);

  auto halt = [managerRef = engine::Ref<puzzles::jigsaw::GameManager>(&manager)] {
    if (managerRef) managerRef->OnBtnBackClick();
  };
  SceneObject& buttonParent = options.backButton ? root : SafePanel(root);
  view.backButton = &GameBackButton(buttonParent, options.backButton, manager, halt, std::move(options.onBack));
  return view;
}

}  // namespace scenes
