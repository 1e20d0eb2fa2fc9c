// PaintingByShader: the magic-colouring surface. The child scribbles with a colour; each stroke paints
// only the zone it started in (the zone paint pass, evaluated round the brush), so scribbles stay inside
// the lines. After each stroke a check on a worker looks at every zone's dominant colour on 128 x 128
// copies; once all zones are coloured, each is evened out to the palette colour nearest its dominant
// colour behind a frozen copy, with a sound and the completion event. The host screen drives it:
// StartLevel, then Reset, the Color property from the palette, SaveLevel / SaveTexture + NextDelay
// from its controls.
#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/task.h"
#include "engine/gfx/material.h"
#include "engine/gfx/render_target.h"
#include "engine/gfx/zone_paint_effect.h"
#include "engine/motion/animator.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/raw_image.h"
#include "game/audio/sounds_manager.h"
#include "game/flow/scene_controller.h"
#include "game/painting/zone_analysis.h"
#include "game/shell/device_controller.h"
#include "game/ui/window_manager.h"

namespace painting {

/// The flags a completion check on a worker shares with the main thread. One set per level: a check
/// still running from the last level writes into its own set.
struct ZoneCheckFlags {
  std::atomic<bool> stopCount{false};
  std::atomic<bool> levelCompleted{false};
  std::atomic<bool> cancelTasks{false};
  std::atomic<bool> stopCheckPixels{false};
  std::atomic<bool> pointerDown{false};
};

class PaintingByShader : public engine::Component,
                         public engine::IPointerDownHandler,
                         public engine::IPointerUpHandler {
 public:
  /// The side of the painted picture, in pixels (and of the element, in local units).
  static constexpr int Size = 1024;
  /// The side of the stroke-start snapshot and of the frozen copy.
  static constexpr int kSnapshotSize = 256;

  /// Shows the painted picture; on the element this component sits on (it takes the touches). Scene.
  engine::Ref<engine::RawImage> indicator;
  /// Shows the line art above the picture; its texture is drawn into every result. Scene.
  engine::Ref<engine::Image> outline;
  /// The paint pass; made with the default brush when the scene gives none.
  std::shared_ptr<engine::Material> material;
  /// The page turn "Switch" (its end sends "OnLevelChangeAnimationCompleted", which calls Next). Scene.
  engine::Ref<engine::Animator> anim;
  /// The palette's animator: "Hide" before a page turn. Scene.
  engine::Ref<engine::Animator> colorAnim;
  engine::Ref<engine::SceneObject> nextBtn;
  /// Swallows input while shown. Scene.
  engine::Ref<engine::SceneObject> blockPanel;
  /// Plays the completion sound. Scene.
  engine::Ref<engine::AudioSource> audioSource;
  /// Raised at completion.
  engine::Event<> gameCompleteEvent;
  /// Shows the frozen copy while the zones are evened out, and the lines above it. Scene.
  engine::Ref<engine::RawImage> tempImage;
  engine::Ref<engine::Image> tempTextOutline;
  /// Leaves the game after SaveLevel; none: the window manager's back action. Scene.
  std::function<void()> leave;
  /// Reads the painted picture back into a 128 x 128 copy; false when it could not. None: a nearest
  /// resize of the result's pixels. Set by tests to make it fail.
  std::function<bool(const engine::Texture& picture, engine::PixelView copy)> readBack;
  /// How fast the stroke follows the pointer, normalised units per second.
  float speed = 5;
  engine::Ref<audio::SoundsManager> soundsManager;
  engine::Ref<shell::DeviceController> deviceController;
  engine::Ref<ui::WindowManager> windowManager;
  engine::Ref<flow::SceneController> sceneController;

  /// Prepares level `level`: `picture` to paint (a saved painting of the level wins), its zone map,
  /// the line art, the palette and the zone colours. Zone detection starts; strokes paint once it ends.
  void StartLevel(std::shared_ptr<engine::Texture> picture, std::shared_ptr<engine::Texture> zones,
                  std::shared_ptr<engine::Sprite> lineArt, int level, std::vector<engine::Color> colors,
                  std::vector<engine::Color> containerZones);
  /// Binds the level's picture, zone map and line art to the pass and shows the picture.
  void Reset();
  /// The brush colour; alpha below 0.1 erases (paints the paper white again).
  engine::Color Color() const { return color_; }
  void SetColor(engine::Color value);
  /// Ends the completion checks for the rest of the level and shows the block panel.
  void CancelCount();
  /// Wipes the painting back to the level's unpainted picture.
  void ResetTexture();
  /// Saves the painting, then leaves the game 0.2 s later.
  void SaveLevel();
  /// Saves the painting as the level's picture (and icon).
  void SaveTexture();
  /// Turns the page to the next level (when it may be played); the page turn's end calls Next.
  void NextDelay();
  /// Starts the next level, with the level screen's page following it.
  void Next();

  void OnPointerDown(engine::PointerEventData& data) override;
  void OnPointerUp(engine::PointerEventData& data) override;

  // --- state the host, the demo and tests read ---
  int CurrentLevel() const { return currentLVL_; }
  /// Zone detection has finished; strokes paint.
  bool StartedChecking() const { return startChecking_; }
  bool LevelCompleted() const { return flags_->levelCompleted.load(); }
  /// A completion check is running on its worker.
  bool CheckRunning() const { return flags_->stopCount.load(); }
  /// Completion checks started in this level.
  int ChecksStarted() const { return checksStarted_; }
  /// What the last finished check found.
  const ZoneCheckResult& LastCheck() const { return lastCheck_; }
  /// The completion presentation (the evening-out) has ended.
  bool PresentationDone() const { return presentationDone_; }
  bool ColorSet() const { return colorSet_; }
  const DetectedZones& Zones() const { return *zones_; }
  const std::vector<engine::Color>& ZoneColours() const { return containerZones_; }
  const std::vector<engine::Color>& PaletteColours() const { return containerColors_; }
  const std::shared_ptr<engine::Texture>& ZoneMap() const { return zoneMap_; }
  /// The painted picture (null before the first stroke).
  const std::shared_ptr<engine::RenderTarget>& ResultTexture() const { return result_; }
  /// Replaces the painted picture (a stored one, or a test's).
  void SetResultTexture(std::shared_ptr<engine::RenderTarget> target) { result_ = std::move(target); }
  /// The picture on screen: the result, or the level's picture before the first stroke.
  std::shared_ptr<engine::Texture> ShownPicture() const;
  /// The zone-map colour under a normalised position (transparent outside the map).
  engine::Color GetZoneColor(engine::Vec2 pos) const;

 protected:
  void Awake() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  /// Makes the snapshot target, the default pass and the picture listener, once.
  void Prepare();
  engine::Routine InitPixels();
  engine::Routine StartChecking();
  engine::Routine CompletionPresentation();
  void CheckImageStatus();
  void Painting(engine::Vec2 screen);
  engine::Routine Paint(engine::Vec2 startPos);
  engine::Routine CheckMousePosition();
  engine::Routine SaveLevelDelay();
  engine::Routine NextDelayRoutine();
  void Bake(engine::Vec2 pos);
  void CheckSound();
  void SetZoneColor(engine::Vec2 pos);
  void BakeTexture(std::optional<engine::PixelRect> zoneBounds = std::nullopt);
  void EnsureResult();
  void CopyTex(bool reset);
  void SetLoadedTexture(const std::shared_ptr<engine::Texture>& tex, int lvl);
  void FindCollaborators();
  void ShowBlock(bool show);
  bool PointerHeld() const;
  engine::Vec2 PointerLocal() const;
  const engine::ZonePaintEffect* Effect() const;

  engine::Color color_{0, 0, 0, 0};
  engine::Color zoneColor_{0, 0, 0, 0};
  engine::Color cursorColor_{0, 0, 0, 0};
  std::shared_ptr<engine::Texture> picture_, original_, zoneMap_;
  std::shared_ptr<engine::Sprite> lineArt_;
  std::shared_ptr<engine::RenderTarget> result_, startTexture_, tempTexture_;
  std::vector<engine::Color> containerColors_, containerZones_;
  std::shared_ptr<const DetectedZones> zones_ = std::make_shared<DetectedZones>();
  std::map<std::uint32_t, engine::PixelRect> zoneBounds_;
  std::vector<engine::Color32> resTexPixels_;
  std::shared_ptr<ZoneCheckFlags> flags_ = std::make_shared<ZoneCheckFlags>();
  engine::Task<ZoneCheckResult> check_;
  ZoneCheckResult lastCheck_;
  engine::Task<DetectedZones> detection_;
  engine::RoutineHandle paint_, courutine_, checking_, init_;
  engine::Vec2 offset_{}, lastPos_{}, currentPos_{};
  /// The stroke's last baked point, the start of the next bake's way (none at a stroke's start).
  std::optional<engine::Vec2> lastBaked_;
  engine::Ref<engine::AudioSource> pencilSource_;
  int currentLVL_ = 0;
  int checksStarted_ = 0;
  bool colorSet_ = false;
  bool eraseColor_ = false;
  bool startChecking_ = false;
  bool makeCheck_ = false;
  bool stopDraw_ = false;
  bool presentationDone_ = false;
  bool courutineFirstRun_ = true;
  bool readBackFailed_ = false;
  engine::ListenerId loadedListener_{};
  bool listening_ = false;
};

}  // namespace painting
