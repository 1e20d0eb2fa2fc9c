// InitialLoadingManager: the start-up scene's loading screen. Animates the progress bar in eight
// randomised steps while the game scene loads in the background, lets the scene become active, then
// hands the menu screen and its own loading canvas over to it, fades the canvas out and removes itself.
// Scene fields: menuScreen, menuButtonGroup, progressFillMask (carries the RectMask over the bar's fill),
// progressFill, initialLoadingCanvasObject, canvasGroup, the logo and bar of the cross-fade, gameSceneBuilder,
// and the hand-over hooks to the menu (the menu lives above this library, so the scene wires its calls in).
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <functional>
#include <memory>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "engine/motion/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_mask.h"
#include "game/flow/scene_load_operation.h"
#include "game/shell/perstitent_object.h"

namespace flow {

class InitialLoadingManager : public shell::PerstitentObject<InitialLoadingManager> {
 public:
  static constexpr std::uint32_t MinProgressStepCount = 8;
  static constexpr float LoadingStepDuration = 0.1f;
  /// Seconds the logo takes to fly into the menu's logo, and the bar to fade, at the hand-over.
  static constexpr float kLogoFlightDuration = 0.5f;
  static constexpr float kBarFadeDuration = 0.25f;

  /// What the hand-over does with the menu, set by the scene that builds the menu.
  struct HandOver {
    /// Gives the screen manager (on "ScreenManager") the menu screen.
    std::function<void(engine::SceneObject& screenManager, engine::SceneObject& menuScreen)> giveMenuScreen;
    /// Gives the menu's button group the screen data found on "GameCanvas".
    std::function<void(engine::SceneObject& menuButtonGroup, engine::SceneObject& gameCanvas)> giveScreenData;
    /// Stores the main canvas's scale factor (ScreenManager::MainCanvasScaleFactor).
    std::function<void(float)> storeMainCanvasScaleFactor;
    /// The menu's onInitialLoadingFinished.
    std::function<void()> loadingFinished;
    /// Called once the loading canvas is gone: what only it showed may leave memory.
    std::function<void()> loadingCanvasGone;
  };

  engine::Ref<engine::SceneObject> menuScreen;
  engine::Ref<engine::SceneObject> menuButtonGroup;
  engine::Ref<engine::SceneObject> progressFillMask;
  /// The fill picture under the mask (optional): a sliced bar resized with the ratio, so that its
  /// rounded end shows where the mask cuts. Anchored to the mask's left edge.
  engine::Ref<engine::SceneObject> progressFill;
  engine::Ref<engine::SceneObject> initialLoadingCanvasObject;
  engine::Ref<engine::CanvasGroup> canvasGroup;
  /// The loading screen's logo, outside `canvasGroup` (optional): at the hand-over it flies into the
  /// place of `menuLogo`, which is hidden until it has landed, so one logo turns into the menu's.
  engine::Ref<engine::SceneObject> loadingLogo;
  engine::Ref<engine::SceneObject> menuLogo;
  /// The progress bar inside `canvasGroup` (optional): faded out first, so it never shows over the menu.
  engine::Ref<engine::CanvasGroup> barGroup;
  /// Builds the game scene ("scene 1") with its roots inactive.
  SceneLoadOperation::Builder gameSceneBuilder;
  HandOver handOver;
  /// Found on progressFillMask when the component is created.
  engine::Ref<engine::RectMask> rectMask;
  /// Layout units: the fill's full width, measured when the component is created.
  float progressDisplayedOriginalWidth = 0;
  bool isStepFillingDone = false;

  /// Shows `ratio` (0 empty, 1 full) of the bar, revealed from the left.
  void UpdateProgressFillByPercent(float ratio);
  /// Uniform in [fixedDelay, 2 · fixedDelay].
  static float getStepRandomDelay(float fixedDelay);
  /// Uniform in [fixedRation, fixedRation + range].
  static float getRandomRatio(float fixedRation, float range);
  /// The ratio the bar shows now.
  float DisplayedRatio() const { return displayedRatio_; }
  /// The background load, once started (tests read its progress).
  const SceneLoadOperation* LoadOperation() const { return load_.get(); }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Routine Loading();
  engine::Routine HandOverRoutine(std::string sceneName);
  void OnActiveSceneChanged(engine::Scene& scene);
  void FadeOut();
  void FlyLogoToMenu();
  void LandLogo();
  void LogLoadingFrames() const;

  std::unique_ptr<SceneLoadOperation> load_;
  engine::ListenerId sceneChangedListener_{};
  bool listening_ = false;
  engine::Scene* startupScene_ = nullptr;
  engine::Tween loadingFadeOutTween_;
  engine::Tween barFadeTween_, logoMoveTween_, logoScaleTween_;
  bool logoFlying_ = false;
  float displayedRatio_ = 0;
  // Real time of the loading screen's frames, for the log line when the menu takes over.
  std::chrono::steady_clock::time_point firstFrame_{}, lastFrame_{};
  double longestFrameMs_ = 0;
  int framesSeen_ = 0;
};

}  // namespace flow
