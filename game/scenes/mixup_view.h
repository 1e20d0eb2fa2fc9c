// BuildMixupView: the Mixup game's view as the game scene shows it — the level's background, the
// turning completion background, the slots beside the picture with their curved paths, the waiting
// places, the containers the boards drop in with, the dragging bounds and markers, the celebration
// characters, the hint hand, the voice player and the back button, wired to the game manager.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/motion/skeleton_graphic.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/puzzles/hint.h"
#include "game/puzzles/mixup/game_manager.h"

namespace scenes {

/// The parts of a built Mixup view that the scene and tests reach for.
struct MixupView {
  engine::Ref<engine::SceneObject> root;
  engine::Ref<puzzles::mixup::GameManager> manager;
  engine::Ref<puzzles::Hint> hint;
  engine::Ref<engine::Button> backButton;
  engine::Ref<engine::AudioSource> voicePlayer;
};

/// Slots and waiting places: as many as the largest Mixup picture has pieces.
inline constexpr int kMixupPlaces = 6;
/// Resource paths of the celebration characters, used in turn.
inline constexpr std::array<const char*, 4> kMixupCharacters = {
    "Animations/Characters/Bear", "Animations/Characters/Cat", "Animations/Characters/Bunny",
    "Animations/Characters/Robot"};
/// The animation a celebration character dances.
inline constexpr const char* kMixupDance = "dance";

/// What the scene around the view already has.
struct MixupViewOptions {
  /// Draws the game's background; off when the scene's view has one (then give it as `levelBg`).
  bool background = true;
  /// The scene's background picture, which the manager turns into each level's background.
  engine::Image* levelBg = nullptr;
  /// The scene's back button; none: the view makes its own at the top-left, running `onBack`.
  engine::Button* backButton = nullptr;
  std::function<void()> onBack;
  /// The celebration characters' skeletons (tests give others).
  std::vector<const char*> characters{kMixupCharacters.begin(), kMixupCharacters.end()};
};

/// Builds the view under `parent` (an object filling the game's area).
MixupView BuildMixupView(engine::SceneObject& parent, MixupViewOptions options = {});

}  // namespace scenes
