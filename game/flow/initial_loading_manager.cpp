#include "game/flow/initial_loading_manager.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

namespace flow {

void InitialLoadingManager::Awake() {
  // The scene the game scene replaces: the one this manager was built in, before it is kept alive.
  startupScene_ = Owner().GetScene();
  PerstitentObject::Awake();
  if (progressFillMask) rectMask = progressFillMask->GetComponent<engine::RectMask>();
  if (rectMask) {
    progressDisplayedOriginalWidth = rectMask->Rect().Size().x * rectMask->Rect().localScale.x;
  } else {
    engine::Log::Error("InitialLoadingManager: the progress fill has no mask; the bar stays as drawn");
  }
  UpdateProgressFillByPercent(0);
}

void InitialLoadingManager::Start() { StartRoutine(Loading()); }

void InitialLoadingManager::Update() {
  // The gap between two updates is one frame; the first gap is the first frame itself (its pictures'
  // uploads, the renderer's first draws), which the time to the first frame already tells.
  const auto now = std::chrono::steady_clock::now();
  if (framesSeen_ == 0) firstFrame_ = now;
  if (framesSeen_ >= 2)
    longestFrameMs_ = std::max(longestFrameMs_, std::chrono::duration<double, std::milli>(now - lastFrame_).count());
  lastFrame_ = now;
  ++framesSeen_;
}

void InitialLoadingManager::OnDestroy() {
  if (listening_ && engine::Engine::Exists()) engine::Engine::Current().sceneLoaded.RemoveListener(sceneChangedListener_);
  listening_ = false;
  loadingFadeOutTween_.Kill();
  barFadeTween_.Kill();
  logoMoveTween_.Kill();
  logoScaleTween_.Kill();
  LandLogo();  // never leave the menu without its logo
}

void InitialLoadingManager::UpdateProgressFillByPercent(float ratio) {
  displayedRatio_ = ratio;
  if (!rectMask) return;
  const float w = progressDisplayedOriginalWidth;
  rectMask->padding = {.left = 0, .right = w - w * ratio, .top = 0, .bottom = 0};
  if (progressFill) progressFill->Rect().sizeDelta.x = w * ratio;
}

float InitialLoadingManager::getStepRandomDelay(float fixedDelay) {
  return engine::Random::Range(fixedDelay, 2 * fixedDelay);
}

float InitialLoadingManager::getRandomRatio(float fixedRation, float range) {
  return engine::Random::Range(fixedRation, fixedRation + range);
}

engine::Routine InitialLoadingManager::Loading() {
  co_await engine::NextFrame();
  engine::Engine& engine = engine::Engine::Current();
  sceneChangedListener_ = engine.sceneLoaded.AddListener(*this, [this](engine::Scene& s) { OnActiveSceneChanged(s); });
  listening_ = true;
  load_ = std::make_unique<SceneLoadOperation>("Game", gameSceneBuilder, startupScene_);
  StartRoutine(load_->Run());
  isStepFillingDone = false;

  isStepFillingDone = true;
  const float step = 0.9f / float(MinProgressStepCount);
  for (std::uint32_t i = 1; i <= MinProgressStepCount; ++i) {
    co_await engine::Wait(getStepRandomDelay(LoadingStepDuration));
    UpdateProgressFillByPercent(getRandomRatio(step * float(i), step * 0.5f));
  }
  co_await engine::Wait(getStepRandomDelay(LoadingStepDuration));
  // Activation happens in a later resume of the load, so the full bar is always shown before it.
  load_->allowSceneActivation = true;
  if (load_->progress < 0.9f) co_await engine::WaitUntil([this] { return load_->progress >= 0.9f; });
  UpdateProgressFillByPercent(1);
  load_->allowSceneActivation = true;
  co_await engine::Wait(LoadingStepDuration * 3);
}

void InitialLoadingManager::OnActiveSceneChanged(engine::Scene& scene) {
  if (listening_) engine::Engine::Current().sceneLoaded.RemoveListener(sceneChangedListener_);
  listening_ = false;
  StartRoutine(HandOverRoutine(scene.Name()));
}

engine::Routine InitialLoadingManager::HandOverRoutine(std::string sceneName) {
  co_await engine::NextFrame();
  // Found again after the wait: a scene unloaded meanwhile must not be reached through a stale reference.
  engine::Scene* loaded = engine::Engine::Current().FindScene(sceneName);
  if (!loaded) {
    engine::Log::Error("InitialLoadingManager: the scene \"{}\" is gone before the hand-over", sceneName);
    co_return;
  }
  engine::Scene& gameScene = *loaded;
  engine::SceneObject* screenManager = gameScene.Find("ScreenManager");
  if (screenManager && menuScreen && handOver.giveMenuScreen) handOver.giveMenuScreen(*screenManager, *menuScreen);
  // This manager already lives in the kept-alive scene (its parent is kept across loads), so it stays
  // with the game scene without moving; it removes itself after the fade.
  engine::SceneObject* gameCanvas = gameScene.Find("GameCanvas");
  if (!gameCanvas) engine::Log::Error("InitialLoadingManager: the game scene has no GameCanvas");
  if (gameCanvas && menuButtonGroup && handOver.giveScreenData) handOver.giveScreenData(*menuButtonGroup, *gameCanvas);
  FadeOut();
  if (gameCanvas && initialLoadingCanvasObject) initialLoadingCanvasObject->SetParent(gameCanvas);
  FlyLogoToMenu();
  engine::SceneObject* holder = gameScene.Find("GameBaseHolder");
  if (menuScreen) {
    if (holder) menuScreen->SetParent(holder);
    menuScreen->SetActive(true);
  }
  if (gameCanvas && handOver.storeMainCanvasScaleFactor)
    if (auto* canvas = gameCanvas->GetComponent<engine::Canvas>())
      handOver.storeMainCanvasScaleFactor(canvas->ScaleFactor());
  if (handOver.loadingFinished) handOver.loadingFinished();
  if (menuScreen) menuScreen->SetAsFirstSibling();
}

void InitialLoadingManager::FlyLogoToMenu() {
  if (barGroup) barFadeTween_ = engine::Tween::Fade(*barGroup, {.to = 0, .duration = kBarFadeDuration, .ease = engine::Ease::OutQuad});
  if (!loadingLogo || !menuLogo) return;
  engine::Image* menuImage = menuLogo->GetComponent<engine::Image>();
  if (menuImage) menuImage->SetEnabled(false);
  logoFlying_ = true;
  // Both pictures are the same logo: landed on the menu's one, the loading one goes without a visible change.
  engine::UiRect& from = loadingLogo->Rect();
  const engine::UiRect& to = menuLogo->Rect();
  const auto fromCorners = from.WorldCorners(), toCorners = to.WorldCorners();
  const float fromWidth = engine::Vec2::Distance(fromCorners[3], fromCorners[0]);
  const float toWidth = engine::Vec2::Distance(toCorners[3], toCorners[0]);
  const float factor = fromWidth > 0 ? toWidth / fromWidth : 1;
  const engine::Vec2 toCentre = (toCorners[0] + toCorners[2]) * 0.5f;
  const engine::Vec2 fromCentre = (fromCorners[0] + fromCorners[2]) * 0.5f;
  const engine::Vec3 target = from.Position() + engine::Vec3{toCentre.x - fromCentre.x, toCentre.y - fromCentre.y, 0};
  const engine::Vec3 scale{from.localScale.x * factor, from.localScale.y * factor, from.localScale.z};
  // Quick to leave the game buttons' row, soft to land.
  logoScaleTween_ = engine::Tween::Scale(from, {.to = scale, .duration = kLogoFlightDuration, .ease = engine::Ease::OutCubic});
  logoMoveTween_ = engine::Tween::Move(
      from, {.to = target, .duration = kLogoFlightDuration, .ease = engine::Ease::OutCubic, .onComplete = [this] { LandLogo(); }});
}

void InitialLoadingManager::LandLogo() {
  if (!logoFlying_) return;
  logoFlying_ = false;
  // The loading logo stays on top of the veil until the canvas goes: the same picture in the same place.
  if (menuLogo)
    if (auto* image = menuLogo->GetComponent<engine::Image>()) image->SetEnabled(true);
}

void InitialLoadingManager::LogLoadingFrames() const {
  // Real time, so the figures say how smooth the start was on this machine (a headless run steps fixed frames).
  const double total = std::chrono::duration<double, std::milli>(lastFrame_ - firstFrame_).count();
  engine::Log::Info("startup: the menu took over {:.0f} ms after the loading screen's first frame; longest frame since: "
                    "{:.1f} ms", total, longestFrameMs_);
}

void InitialLoadingManager::FadeOut() {
  if (!canvasGroup) return;
  loadingFadeOutTween_ = engine::Tween::Fade(*canvasGroup, {.to = 0, .duration = 1.2f, .ease = engine::Ease::OutQuad,
                                                             .onComplete = [this] {
                                                               engine::Log::Info("--- loadingFadeOutTween.onComplete");
                                                               LogLoadingFrames();
                                                               loadingFadeOutTween_.Kill();
                                                               if (initialLoadingCanvasObject) {
                                                                 initialLoadingCanvasObject->SetActive(false);
                                                                 initialLoadingCanvasObject->Destroy();
                                                               }
                                                               if (handOver.loadingCanvasGone) handOver.loadingCanvasGone();
                                                               Owner().Destroy();
                                                             }});
}

}  // namespace flow
