#include "game/scenes/mixup_view.h"

#include <string>

#include "engine/motion/animator.h"
#include "engine/platform/resources.h"
#include "game/celebration/mirrored_image.h"
#include "game/content/content_loaders.h"
#include "game/puzzles/piece_animation.h"
#include "game/scenes/layout_blocks.h"
#include "game/shell/base/game_type.h"

namespace scenes {

namespace {

using engine::SceneObject;
using engine::Vec2;

// The board sits a little below the middle; at its template scale it is about 820 units wide.
constexpr Vec2 kMixupBoardCentre{0, -20};
constexpr float kMixupBoardHalfWidth = 410;
// Waiting places: three rows on each side of the picture, 236 units high. The top row keeps 50 units
// below the back button (which sits 190 units deep at the top-left), the bottom one 30 above the
// screen's edge; the middle one halfway, whatever the safe area's height.
struct MixupRow {
  float anchorY, y;
};
constexpr MixupRow kMixupRows[3] = {{1, -360}, {0.5f, -105}, {0, 150}};
constexpr float kMixupPlaceHeight = 236;
constexpr float kMixupEdgeMargin = 30;
constexpr float kMixupBoardGap = 50;

// A waiting place between the screen's side and the picture: its width follows the screen.
SceneObject& WaitingPlace(SceneObject& parent, int index) {
  const bool left = index % 2 == 0;
  const MixupRow row = kMixupRows[index / 2];
  SceneObject& place = parent.CreateChild("WaitingPlace " + std::to_string(index + 1));
  engine::UiRect& r = place.Rect();
  r.anchorMin = {left ? 0.0f : 0.5f, row.anchorY};
  r.anchorMax = {left ? 0.5f : 1.0f, row.anchorY};
  const float inner = kMixupBoardHalfWidth + kMixupBoardGap;
  r.sizeDelta = {-(inner + kMixupEdgeMargin), kMixupPlaceHeight};
  r.anchoredPosition = {(left ? -1.0f : 1.0f) * (inner - kMixupEdgeMargin) / 2, row.y};
  return place;
}

// A slot at the picture's edge, with its path: up over the place's inner corner and down into it.
SceneObject& Slot(SceneObject& parent, SceneObject& place, int index) {
  const bool left = index % 2 == 0;
  const MixupRow row = kMixupRows[index / 2];
  SceneObject& slot = Place(parent, "Slot " + std::to_string(index + 1), {0.5f, row.anchorY},
                            {(left ? -1.0f : 1.0f) * (kMixupBoardHalfWidth + 45), row.y}, {10, 10});
  SceneObject& waypoint = Place(place, "Waypoint", {left ? 1.0f : 0.0f, 0.5f}, {0, 130}, {10, 10});
  slot.AddComponent<puzzles::PieceAnimation>().gameObjects.push_back(&waypoint);
  return slot;
}

}  // namespace

MixupView BuildMixupView(SceneObject& parent, MixupViewOptions options) {
  content::ContentLoaders::Register();
  MixupView view;
  SceneObject& root = Fill(parent, "MixupGame");
  view.root = &root;
  auto& manager = root.AddComponent<puzzles::mixup::GameManager>();
  view.manager = &manager;
  manager.defaultBG = UiArt("game_background_mixup");
  manager.levelBg = options.background ? &Backdrop(root, "Background", "game_background_mixup") : options.levelBg;

  // The completion background: soft rays that turn behind the finished picture.
  SceneObject& completeBg = Fill(root, "CompleteBg");
  celebration::MirroredImage::Add(Place(completeBg, "Rays", {0.5f, 0.5f}, kMixupBoardCentre, {1700, 1700}),
                                  UiArt("complete_rays_quarter"), {1, 1, 1, 0});
  auto& completeBgAnimator = completeBg.AddComponent<engine::Animator>();
  completeBgAnimator.controllerPath = "Animations/Mixup/CompleteBg";
  completeBgAnimator.SetEnabled(false);  // the first level's drop-in enables it
  manager.completeBgAnimator = &completeBgAnimator;

  SceneObject& safe = SafePanel(root);
  // The dragging bounds and their markers.
  SceneObject& bounds = Fill(safe, "Bounds");
  manager.bounds = &bounds;
  manager.max = &Place(bounds, "Max", {1, 1}, {}, {10, 10});
  manager.min = &Place(bounds, "Min", {0, 0}, {}, {10, 10});

  // The slots and waiting places (a tablet draws them a little closer together).
  SceneObject& points = Fill(safe, "Points");
  manager.pointParent = &points;
  for (int i = 0; i < kMixupPlaces; ++i) {
    SceneObject& place = WaitingPlace(points, i);
    manager.pieceFinalPositions.push_back(&place);
    manager.piecePositions.push_back(&Slot(points, place, i));
  }

  // The containers: each level's board is built in the spawn container, which drops in and falls out
  // by the height of the character container. The board's place moves with the container, so that a
  // board made while the last one's container is still out of view lands where it belongs.
  SceneObject& characterParent = Fill(safe, "CharacterParent");
  manager.characterParent = &characterParent;
  SceneObject& spawn = Fill(characterParent, "CharacterSpawnParent");
  manager.characterSpawnParent = &spawn;
  manager.specialAnchor = &Place(spawn, "SpecialAnchor", {0.5f, 0.5f}, kMixupBoardCentre, {10, 10});

  // The celebration characters dance beside the finished picture, one at a time.
  for (std::size_t i = 0; i < options.characters.size(); ++i) {
    SceneObject& o = Place(safe, "Character " + std::to_string(i + 1), {1, 0}, {-250, 50}, {400, 500});
    o.Rect().pivot = {0.5f, 0};
    auto& character = o.AddComponent<engine::SkeletonGraphic>();
    character.skeletonDataPath = options.characters[i];
    character.startingAnimation = kMixupDance;
    character.startingLoop = true;
    o.SetActive(false);
    manager.completeAnimations.push_back(&character);
  }

  puzzles::Hint& hint = HintHand(root, shell::Merge);
  view.hint = &hint;
  manager.hint = &hint;

  auto& voice = root.CreateChild("VoicePlayer").AddComponent<engine::AudioSource>();
  manager.audioPlayer = &voice;
  view.voicePlayer = &voice;

  // The Mixup manager has nothing of its own to halt on the way back: only the caller's onBack is added.
  view.backButton = &GameBackButton(safe, options.backButton, manager, {}, std::move(options.onBack));
  return view;
}

}  // namespace scenes
