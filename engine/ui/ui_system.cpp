#include "engine/ui/ui_system.h"

#include <chrono>

#include "engine/backend/null/null_clock.h"
#include "engine/backend/null/null_render_device.h"
#include "engine/backend/null/null_window.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/platform/quality_settings.h"
#include "engine/platform/screen.h"
#include "engine/ui/canvas_renderer.h"
#include "engine/ui/device_notch.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input.h"
#include "engine/ui/layout_controller.h"

namespace engine {
namespace {

// Taken while the program starts (static initialisation), for the first frame's log line.
const auto uiSystemProgramStart = std::chrono::steady_clock::now();

void LayoutTree(SceneObject& o) {
  if (!o.ActiveInHierarchy()) return;
  for (std::size_t i = 0; i < o.ComponentCount(); ++i)
    if (auto* c = dynamic_cast<LayoutController*>(&o.ComponentAt(i)); c && c->Enabled()) c->SetLayout();
  for (std::size_t i = 0; i < o.ChildCount(); ++i) LayoutTree(o.Child(i));
}

}  // namespace

UiSystem::UiSystem(Engine& engine)
    : engine_(engine),
      window_(std::make_unique<NullWindow>(Vec2{1920, 1080})),  // whatever a test before left behind
      device_(std::make_unique<NullRenderDevice>(Screen::Size())),
      clock_(std::make_unique<NullClock>()),
      renderer_(*device_) {
  engine.AddPhaseHook(FramePhase::PlatformEvents, 0, [this] { PlatformEvents(); });
  engine.AddPhaseHook(FramePhase::Layout, 0, [this] { Layout(); });
  engine.AddPhaseHook(FramePhase::Render, 0, [this] { Render(); });
  Input::Get();  // input and the event system exist as soon as there is a UI
  engine.GetModule<EventSystem>();
  FollowScreen();
  // What the UI starts on is no change.
  seenSize_ = Screen::Size();
  seenSafeArea_ = Screen::SafeArea();
  seenOrientation_ = int(Screen::Orientation());
}

UiSystem::~UiSystem() {
  // Label and effect textures may still hold device copies: the device goes before the window.
  device_.reset();
  fonts_.reset();
  window_.reset();
}

UiSystem& UiSystem::Get() { return Engine::Current().GetModule<UiSystem>(); }
UiSystem* UiSystem::Find() { return Engine::Exists() ? Engine::Current().FindModule<UiSystem>() : nullptr; }

void UiSystem::UseWindow(std::unique_ptr<Window> window) {
  if (!window) return;
  window_ = std::move(window);
  FollowScreen();
}

void UiSystem::UseDevice(std::unique_ptr<RenderDevice> device) {
  if (!device) return;
  device_ = std::move(device);
  device_->SetVSync(vsync_);
  renderer_.SetDevice(*device_);
  FollowScreen();
}

void UiSystem::UseFonts(std::unique_ptr<FontRasterizer> fonts) {
  if (fonts) fonts_ = std::move(fonts);
}

void UiSystem::UseClock(std::unique_ptr<Clock> clock) {
  if (clock) clock_ = std::move(clock);
}

NullWindow* UiSystem::HeadlessWindow() const { return dynamic_cast<NullWindow*>(window_.get()); }

void UiSystem::FollowScreen() {
  Vec2 size = window_->Size();
  Screen::SetSize(int(size.x), int(size.y));
  Vec2 screen = Screen::Size();
  if (device_->OutputSize() != screen) device_->SetOutputSize(int(screen.x), int(screen.y));
  engine_.SetScreenSize(screen);
}

void UiSystem::PlatformEvents() {
  Input& input = Input::Get();
  input.BeginFrame();
  events_.clear();
  window_->PollEvents(events_);
  for (const InputEvent& e : events_) {
    switch (e.type) {
      case InputEventType::Quit: quit_ = true; break;
      case InputEventType::ToggleFullscreen: window_->SetFullscreen(!window_->Fullscreen()); break;
      case InputEventType::Back: BackPressed.Invoke(); break;
      case InputEventType::Pause: engine_.SendApplicationPause(true); break;
      case InputEventType::Resume: engine_.SendApplicationPause(false); break;
      case InputEventType::FocusLost: engine_.SendApplicationFocus(false); break;
      case InputEventType::FocusGained: engine_.SendApplicationFocus(true); break;
      default: input.Feed(e); break;
    }
  }
  FollowScreen();
  // Tests and simulated devices change the screen directly too: compare what it is, not what the window did.
  const Vec2 size = Screen::Size();
  const Rect safe = Screen::SafeArea();
  const int orientation = int(Screen::Orientation());
  if (size != seenSize_ || safe != seenSafeArea_ || orientation != seenOrientation_) {
    seenSize_ = size;
    seenSafeArea_ = safe;
    seenOrientation_ = orientation;
    ScreenChanged.Invoke();
  }
}

void UiSystem::OnScreenChanged(const Component& owner, std::function<void()> fn) {
  UiSystem* ui = Find();
  if (!ui) return;
  ui->ScreenChanged.AddListener(owner, [&owner, fn = std::move(fn)] {
    if (owner.Enabled() && owner.Owner().ActiveInHierarchy()) fn();
  });
}

void UiSystem::Layout() {
  for (std::size_t s = 0; s < engine_.SceneCount(); ++s) {
    Scene& scene = engine_.SceneAt(s);
    for (std::size_t r = 0; r < scene.RootCount(); ++r) LayoutTree(scene.Root(r));
  }
}

void UiSystem::Draw() {
  renderer_.Begin(clearColor);
  CanvasRenderer::DrawScenes(engine_, renderer_);
  DeviceNotch::Draw(renderer_);
  renderer_.End();
  // The output now holds this picture, not the one last sent: the next shown frame is drawn in full.
  renderer_.ForgetSentFrame();
  ++framesDrawn_;
}

void UiSystem::Render() {
  if (!window_->HasDisplay()) return;
  const bool vsync = QualitySettings::VSyncCount() > 0;
  if (vsync != vsync_) device_->SetVSync(vsync_ = vsync);
  if (window_->TakeRedrawRequest()) renderer_.ForgetSentFrame();
  // Slow motion is drawn every other frame; a touch, a move or a held pointer is drawn at once.
  if (!renderer_.Pacer().ShouldDraw(!events_.empty() || Input::GetMouseButton(0) || Input::TouchCount() > 0)) return;
  // The tree is walked every frame (cheap); the device draws and shows only a frame that looks different.
  renderer_.BeginRecorded(clearColor);
  CanvasRenderer::DrawScenes(engine_, renderer_);
  DeviceNotch::Draw(renderer_);
  renderer_.End();
  if (!renderer_.SubmitRecorded()) {
    ++framesSkipped_;
    return;
  }
  device_->Present();
  ++framesDrawn_;
  if (++framesPresented_ == 1)
    Log::Info("ui: first frame shown {:.0f} ms after the program started",
              std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - uiSystemProgramStart).count());
}

bool UiSystem::RenderInto(SceneObject& root, RenderTarget& target, engine::Rect area, Color clear) {
  if (area.width <= 0 || area.height <= 0 || !device_->BeginTarget(target.Width(), target.Height())) return false;
  renderer_.SetView(Affine::Scale({float(target.Width()) / area.width, float(target.Height()) / area.height}) *
                    Affine::Translate(-area.Min()));
  renderer_.Begin(clear);
  CanvasRenderer::DrawTree(root, renderer_);
  renderer_.SetView({});
  device_->EndTarget(*target.GetTexture());
  return true;
}

std::shared_ptr<Texture> UiSystem::Capture() {
  Draw();
  return device_->ReadPixels();
}

bool UiSystem::SaveScreenshot(const std::filesystem::path& file) {
  Draw();
  bool ok = renderer_.SaveScreenshot(file);
  if (ok) Log::Info("screenshot: {}", file.string());
  return ok;
}

}  // namespace engine
