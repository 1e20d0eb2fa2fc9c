// UiSystem: the engine module that owns the window, the render device, the text rasteriser and the
// clock, and runs their frame phases: platform events (window events to Input, pause and focus changes
// to every active component, the screen's size to Screen and the engine root, ScreenChanged when the
// screen changed), layout (the layout controllers, parents first) and render. With a
// display a frame is drawn and shown when it looks different from the last one shown (or the window lost
// its picture), so a still screen costs no drawing; headless, frames are drawn only when a picture is asked for
// (Capture, SaveScreenshot), so long headless runs cost no drawing. A simulated device's notch is drawn
// over every frame.
// Created on first use with the headless backends (a 1920x1080 null window, a device that draws
// nothing, no fonts); the game or a test hands it real ones.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include "engine/backend/clock.h"
#include "engine/backend/font_rasterizer.h"
#include "engine/backend/render_device.h"
#include "engine/backend/window.h"
#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/event.h"
#include "engine/gfx/render_target.h"
#include "engine/gfx/renderer.h"

namespace engine {

class NullWindow;

class UiSystem : public EngineModule {
 public:
  explicit UiSystem(Engine& engine);
  ~UiSystem() override;

  /// The running engine's UI system, created on first use.
  static UiSystem& Get();
  /// The running engine's UI system if it exists.
  static UiSystem* Find();

  /// Replaces a backend; null keeps the current one. The device is resized to the screen.
  void UseWindow(std::unique_ptr<Window> window);
  void UseDevice(std::unique_ptr<RenderDevice> device);
  void UseFonts(std::unique_ptr<FontRasterizer> fonts);
  void UseClock(std::unique_ptr<Clock> clock);

  Window& GetWindow() const { return *window_; }
  /// The headless window (for scripted input), or null when a real window is used.
  NullWindow* HeadlessWindow() const;
  RenderDevice& Device() const { return *device_; }
  Renderer& GetRenderer() { return renderer_; }
  /// The text rasteriser, or null (labels draw nothing).
  FontRasterizer* Fonts() const { return fonts_.get(); }
  Clock& GetClock() const { return *clock_; }

  /// What the screen is cleared to before the tree is drawn.
  Color clearColor{0.96f, 0.93f, 0.86f, 1};

  /// Draws every scene now (headless: the frame is drawn only when asked).
  void Draw();
  /// Draws now and returns the pixels, bottom row first.
  std::shared_ptr<Texture> Capture();
  /// Draws now and writes a PNG; false (with a log line) on failure.
  bool SaveScreenshot(const std::filesystem::path& file);
  /// Draws `root`'s subtree into `target`, the world rectangle `area` (pixels) filling it; false when
  /// the device has no offscreen targets.
  bool RenderInto(SceneObject& root, RenderTarget& target, engine::Rect area, Color clear = Color::Clear());
  /// Frames drawn since the module started.
  int FramesDrawn() const { return framesDrawn_; }
  /// Frames shown on the display; a frame that would look exactly like the last one shown is not.
  int FramesPresented() const { return framesPresented_; }
  /// Frames not drawn because nothing on them changed.
  int FramesSkipped() const { return framesSkipped_; }

  /// The device back button (Escape) was pressed this frame.
  Event<> BackPressed;
  /// The screen's size, safe area or orientation changed (a resize, F11, a turn): raised once, in the
  /// platform-events phase of the frame that first sees it, for everything that lays itself out by it.
  Event<> ScreenChanged;
  /// Calls `fn` on every ScreenChanged of the running UI system while `owner` is enabled and active in
  /// the scene; the listener ends with `owner`. Without a UI system (no window) nothing changes: no call.
  static void OnScreenChanged(const Component& owner, std::function<void()> fn);
  /// The window was closed.
  bool QuitRequested() const { return quit_; }

 private:
  void PlatformEvents();
  void Layout();
  void Render();
  void FollowScreen();

  Engine& engine_;
  std::unique_ptr<Window> window_;
  std::unique_ptr<RenderDevice> device_;
  std::unique_ptr<FontRasterizer> fonts_;
  std::unique_ptr<Clock> clock_;
  Renderer renderer_;
  std::vector<InputEvent> events_;
  bool quit_ = false;
  bool vsync_ = false;
  int framesDrawn_ = 0;
  int framesPresented_ = 0;
  int framesSkipped_ = 0;
  // The screen as last seen, to tell when it changed.
  Vec2 seenSize_{};
  Rect seenSafeArea_{};
  int seenOrientation_ = -1;
};

}  // namespace engine
