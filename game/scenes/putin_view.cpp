#include "game/scenes/putin_view.h"

#include <string>
#include <utility>

#include "engine/gfx/effect_registry.h"
#include "engine/motion/animator.h"
#include "engine/motion/clip_player.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/vertical_layout_group.h"
#include "game/celebration/mirrored_image.h"
#include "game/content/content_loaders.h"
#include "game/putin/board_fitter.h"
#include "game/scenes/layout_blocks.h"
#include "game/ui/hidden_by_complete_window.h"

namespace scenes {

// Named, not anonymous: the scenes library may be compiled in batches with the other views' builders.
namespace putin_layout {

using engine::SceneObject;
using engine::Vec2;

// The board is laid out in units of a 1440-wide design (the 4:3 canvas); the fitter scales it to the
// safe area. The pictures are baked 512 pixels a side and shown 240 units large; each slot is wider
// than its picture so that the narrow spacing of wide screens still leaves a gap between pictures.
constexpr float kPictureSize = 512;
constexpr float kShownSize = 240;
constexpr float kPictureScale = kShownSize / kPictureSize;
constexpr Vec2 kSlotSize{540, 240};
constexpr float kPlateSize = 262;
constexpr float kTargetDelays[3] = {0.1f, 0.25f, 0.4f};

// A holder that shows a 512-pixel picture at its shown size; the picture's own scale stays free for motion.
SceneObject& PictureHolder(SceneObject& parent, std::string name) {
  SceneObject& fit = AtCentre(parent, std::move(name), {0, 0});
  fit.Rect().localScale = {kPictureScale, kPictureScale, 1};
  return fit;
}

SceneObject& CompletionStars(SceneObject& parent, std::string name, std::string clip, Vec2 position) {
  SceneObject& o = AtCentre(parent, std::move(name), {620, 230}, position);
  Picture(o, "complete_stars");
  auto& player = o.AddComponent<engine::ClipPlayer>();
  player.clipPath = std::move(clip);
  player.playOnEnable = true;
  o.AddComponent<ui::HiddenByCompleteWindow>();
  o.SetActive(false);
  return o;
}

PutInView Build(SceneObject& parent, PutInViewOptions options) {
  content::ContentLoaders::Register();  // the screen art is PNG sprites
  PutInView view;
  SceneObject& root = Fill(parent, "PutInGame");
  view.root = &root;
  auto& manager = root.AddComponent<putin::GameManager>();
  view.manager = &manager;

  // The level's background: the manager switches between the two whenever another level starts.
  manager.levelBg = options.levelBg ? options.levelBg : &Backdrop(root, "LevelBg", "game_background_putin");
  manager.bgSprites = {UiArt("game_background_putin"), UiArt("game_background_putin2")};

  // The spinning backdrop behind the board; it hides itself when it first starts. Its sparkles are the
  // part of the decoration that a new level puts away.
  SceneObject& backdrop = Fill(root, "BgComplete");
  SceneObject& salut = AtCentre(backdrop, "Salut", {1900, 1900});
  celebration::MirroredImage::Add(salut, UiArt("complete_rays_quarter"), {1, 1, 1, 0});
  SceneObject& sparkles = AtCentre(backdrop, "Sparkles", {1300, 1300}, {0, 40});
  Picture(sparkles, "complete_rays_second").color = {1, 1, 1, 0.8f};
  sparkles.SetActive(false);
  auto& backdropAnimator = backdrop.AddComponent<engine::Animator>();
  backdropAnimator.controllerPath = "Animations/PutIn/Backdrop";
  auto& bgComplete = backdrop.AddComponent<celebration::BgComplete>();
  bgComplete.animator = &backdropAnimator;
  bgComplete.salut = &salut;
  view.backdrop = &bgComplete;
  manager.anim1 = &sparkles;

  // The board: the object's start place above the row of targets, spaced by the manager per screen shape.
  SceneObject& boardArea = AtCentre(root, "BoardArea", {1440, 1080});
  boardArea.AddComponent<putin::BoardFitter>();
  SceneObject& column = Fill(boardArea, "Column");
  auto& vertical = column.AddComponent<engine::VerticalLayoutGroup>();
  vertical.childAlignment = engine::Alignment::MiddleCenter;
  vertical.childForceExpandWidth = vertical.childForceExpandHeight = false;
  manager.verticalLayoutGroup = &vertical;

  SceneObject& objectPlace = AtCentre(column, "ObjectPlace", {1440, kShownSize});
  SceneObject& startPlace = AtCentre(objectPlace, "StartPlace", {10, 10});

  SceneObject& row = AtCentre(column, "TargetsRow", {1440, kSlotSize.y});
  auto& horizontal = row.AddComponent<engine::HorizontalLayoutGroup>();
  horizontal.childAlignment = engine::Alignment::MiddleCenter;
  horizontal.childForceExpandWidth = horizontal.childForceExpandHeight = false;
  manager.topHorizontalLayoutGroup = &horizontal;

  auto& board = boardArea.AddComponent<putin::PutInBoard>();
  view.board = &board;
  manager.board = &board;
  for (int i = 0; i < 3; ++i) {
    SceneObject& slot = AtCentre(row, "Slot " + std::to_string(i + 1), kSlotSize);
    Picture(AtCentre(slot, "Plate", {kPlateSize, kPlateSize}), "putin_plate");
    SceneObject& holder = PictureHolder(slot, "Fit");
    SceneObject& targetObject = AtCentre(holder, "Target", {kPictureSize, kPictureSize});
    targetObject.AddComponent<engine::Image>().raycastTarget = false;
    auto& target = targetObject.AddComponent<putin::PutInTarget>();
    target.boardRect = &boardArea;
    target.animationDelay = kTargetDelays[i];
    view.targets[std::size_t(i)] = &target;
    board.targets.push_back(&target);
  }

  // The object lives above the board's layout, so that it is drawn over the targets it is dragged across.
  SceneObject& objectLayer = Fill(boardArea, "ObjectLayer");
  SceneObject& objectHolder = PictureHolder(objectLayer, "Fit");
  // The shadow of the lifted object: its own picture, dark and see-through, just below it.
  SceneObject& shadowObject = AtCentre(objectHolder, "Shadow", {kPictureSize, kPictureSize});
  auto& shadowImage = shadowObject.AddComponent<engine::Image>();
  shadowImage.color = {0.11f, 0.14f, 0.19f, 0.22f};
  shadowImage.raycastTarget = false;
  shadowImage.SetEnabled(false);
  SceneObject& objectObject = AtCentre(objectHolder, "MoveObject", {kPictureSize, kPictureSize});
  auto& objectImage = objectObject.AddComponent<engine::Image>();
  objectImage.material = engine::EffectRegistry::MakeMaterial("PutInObject", "Flash");
  objectImage.raycastTarget = false;
  objectImage.SetEnabled(false);
  auto& moveObject = objectObject.AddComponent<putin::PutInMoveObject>();
  moveObject.board = &board;
  moveObject.image = &objectImage;
  moveObject.startPlace = &startPlace;
  moveObject.shadow = &shadowImage;
  board.moveObject = &moveObject;
  view.moveObject = &moveObject;

  board.completeLevelAnimator = &CompletionStars(root, "CompleteAnimation", "Animations/PutIn/CompleteStars", {0, 330});
  board.completeLevelAnimator2 =
      &CompletionStars(root, "CompleteAnimation2", "Animations/PutIn/CompleteStarsSecond", {0, 330});
  board.completeLevelBg = &bgComplete;

  puzzles::Hint& hint = HintHand(root, shell::PutIn);
  view.hint = &hint;
  board.hint = &hint;

  auto halt = [managerRef = engine::Ref<putin::GameManager>(&manager)] {
    if (managerRef) managerRef->OnBtnBackClick();
  };
  SceneObject& buttonParent = options.backButton ? root : SafePanel(root);
  view.backButton = &GameBackButton(buttonParent, options.backButton, manager, halt, std::move(options.onBack));
  return view;
}

}  // namespace putin_layout

PutInView BuildPutInView(engine::SceneObject& parent, PutInViewOptions options) {
  return putin_layout::Build(parent, std::move(options));
}

}  // namespace scenes
