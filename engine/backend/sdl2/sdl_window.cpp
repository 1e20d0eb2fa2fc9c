/*
 * Opens the SDL window with its renderer and turns SDL's event queue into the engine's input
 * events. PollEvents translates each SDL event, flips positions to count upwards from the bottom
 * edge, and passes pointer events through Pointer, where the press tracker decides whether they go
 * on. Window and application events steer the same tracker, so pausing or losing focus can affect
 * running presses. OpenWindow builds the window and its render device together, and the window
 * later asks SDL for that renderer to learn the picture's logical size.
 */
#include "engine/backend/sdl2/sdl_window.h"

#include <algorithm>

#include "engine/backend/sdl2/no_session_bus_launch.h"
#include "engine/backend/sdl2/sdl_backends.h"
#include "engine/backend/sdl2/sdl_render_device.h"
#include "engine/core/log.h"

namespace engine::sdl {
namespace {

// None doubles as "not an editing key", which PollEvents uses to drop the event. Return and the
// keypad's Enter give the same result.
EditKey EditKeyOf(SDL_Keycode key) {
  switch (key) {
    case SDLK_BACKSPACE: return EditKey::Backspace;
    case SDLK_DELETE: return EditKey::Delete;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return EditKey::Enter;
    case SDLK_LEFT: return EditKey::Left;
    case SDLK_RIGHT: return EditKey::Right;
    case SDLK_HOME: return EditKey::Home;
    case SDLK_END: return EditKey::End;
    default: return EditKey::None;
  }
}

}  // namespace

// Takes over the SDL window. A logicalWidth of 0 or less makes Size follow the real window instead
// of a fixed picture.
SdlWindow::SdlWindow(SDL_Window* window, int logicalWidth, int logicalHeight)
    : window_(window), logicalWidth_(logicalWidth), logicalHeight_(logicalHeight) {
  // SDL can have text input running as soon as video starts; stopped here, it waits for
  // SetTextInput(true).
  SDL_StopTextInput();
}

// The quit balances the SDL_InitSubSystem in OpenWindow. SDL counts these calls, so each started
// window needs exactly one, after its window is destroyed.
SdlWindow::~SdlWindow() {
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Vec2 SdlWindow::WindowPixels() const {
  int w = 0, h = 0;
  // Asks for pixels because on high-density displays the plain window size can be smaller.
  SDL_GetWindowSizeInPixels(window_, &w, &h);
  return {float(w), float(h)};
}

Vec2 SdlWindow::Size() const {
  if (logicalWidth_ > 0) return {float(logicalWidth_), float(logicalHeight_)};
  return LandscapeArea(WindowPixels());
}

// Gives 0 by 0 when the window has no renderer or the renderer no logical size; both converters
// below then fall back to the window's pixels.
Vec2 SdlWindow::PictureSize() const {
  int w = 0, h = 0;
  if (SDL_Renderer* renderer = SDL_GetRenderer(window_)) SDL_RenderGetLogicalSize(renderer, &w, &h);
  return {float(w), float(h)};
}

Vec2 SdlWindow::MouseToScreen(int x, int y) const {
  // With a logical size SDL already reports mouse positions in the picture's pixels.
  const Vec2 picture = PictureSize();
  // SDL counts y down from the top, the engine up from the bottom: in a picture 720 high, y = 100
  // becomes 620.
  if (picture.y > 0) return {float(x), picture.y - float(y)};
  return {float(x), WindowPixels().y - float(y)};
}

Vec2 SdlWindow::FingerToScreen(float x, float y) const {
  // With a logical size SDL already reports fingers as fractions of the letterboxed picture.
  Vec2 area = PictureSize();
  if (area.x <= 0 || area.y <= 0) area = WindowPixels();
  // Fingers arrive as fractions from 0 to 1, so they are scaled as well as flipped: (0.25, 0.1) in
  // a 1280x720 picture becomes (320, 648).
  return {x * area.x, area.y * (1 - y)};
}

void SdlWindow::Pointer(const InputEvent& e, std::vector<InputEvent>& out) {
  // Only the left button and fingers make presses; the other buttons pass through as they are.
  const bool tracked = e.source == PointerSource::Touch || e.button == 0;
  // Stays true for events the tracker isn't asked about, such as a right click. Moves are put to
  // the tracker whatever their source.
  bool deliver = true;
  if (tracked && e.type == InputEventType::PointerDown) deliver = presses_.Press(e);
  else if (tracked && e.type == InputEventType::PointerUp) deliver = presses_.Release(e);
  else if (e.type == InputEventType::PointerMove) deliver = presses_.Move(e);
  if (deliver) out.push_back(e);
}

void SdlWindow::WindowEvent(const SDL_WindowEvent& e, std::vector<InputEvent>& out) {
  // Any change to the window may have cost the picture on it; the next frame is drawn again.
  if (e.event != SDL_WINDOWEVENT_MOVED && e.event != SDL_WINDOWEVENT_ENTER) redraw_ = true;
  switch (e.event) {
    case SDL_WINDOWEVENT_MINIMIZED: presses_.Pause(out); break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED: presses_.Resume(out); break;
    case SDL_WINDOWEVENT_FOCUS_LOST: presses_.Focus(false, out); break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: presses_.Focus(true, out); break;
    // Without a capture the release would happen outside and never arrive: end the press here.
    case SDL_WINDOWEVENT_LEAVE: presses_.CancelAll(out, /*mouseOnly=*/true); break;
    default: break;
  }
}

// Appends to `out` without clearing it: first everything waiting in SDL's queue, then the made-up
// events in `queued_`.
void SdlWindow::PollEvents(std::vector<InputEvent>& out) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: out.push_back({.type = InputEventType::Quit}); break;
      case SDL_APP_WILLENTERBACKGROUND: presses_.Pause(out); break;
      case SDL_APP_DIDENTERFOREGROUND: presses_.Resume(out); break;
      case SDL_WINDOWEVENT: WindowEvent(e.window, out); break;
      // After a reset, render targets or textures may have lost their contents, so the frame must
      // be drawn again.
      case SDL_RENDER_TARGETS_RESET:
      case SDL_RENDER_DEVICE_RESET: redraw_ = true; break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        // SDL also makes mouse events out of touches; without this check one tap would press
        // twice.
        if (e.button.which == SDL_TOUCH_MOUSEID) break;  // the touch itself is reported below
        Vec2 p = MouseToScreen(e.button.x, e.button.y);
        Pointer({.type = e.type == SDL_MOUSEBUTTONDOWN ? InputEventType::PointerDown : InputEventType::PointerUp,
                 .position = p,
                 .source = PointerSource::Mouse,
                 .button = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_MIDDLE ? 1 : 2},
                out);
        break;
      }
      case SDL_MOUSEMOTION: {
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        Vec2 p = MouseToScreen(e.motion.x, e.motion.y);
        Pointer({.type = InputEventType::PointerMove, .position = p, .source = PointerSource::Mouse}, out);
        break;
      }
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        InputEventType type = e.type == SDL_FINGERDOWN   ? InputEventType::PointerDown
                              : e.type == SDL_FINGERUP   ? InputEventType::PointerUp
                                                         : InputEventType::PointerMove;
        // The finger id travels with the event so that simultaneous touches can be told apart.
        Pointer({.type = type,
                 .position = FingerToScreen(e.tfinger.x, e.tfinger.y),
                 .source = PointerSource::Touch,
                 .finger = std::int64_t(e.tfinger.fingerId)},
                out);
        break;
      }
      case SDL_KEYDOWN: {
        SDL_Keycode key = e.key.keysym.sym;
        // Escape and the system's back key mean Back even during text input, because this test
        // comes first.
        if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) out.push_back({.type = InputEventType::Back});
        else if (key == SDLK_F11) out.push_back({.type = InputEventType::ToggleFullscreen});
        else if (SDL_IsTextInputActive() && EditKeyOf(key) != EditKey::None)
          out.push_back({.type = InputEventType::Key, .key = EditKeyOf(key)});
        break;
      }
      case SDL_TEXTINPUT: out.push_back({.type = InputEventType::TextInput, .text = e.text.text}); break;
      default: break;
    }
  }
  // Made-up presses go through the tracker like real ones, so a lost focus ends them too.
  for (InputEvent& q : queued_) {
    const bool pointer = q.type == InputEventType::PointerDown || q.type == InputEventType::PointerMove ||
                         q.type == InputEventType::PointerUp;
    if (pointer) Pointer(q, out);
    else out.push_back(std::move(q));
  }
  // Non-pointer entries were moved from above, and entries left here would be delivered again at
  // the next poll.
  queued_.clear();
}

void SdlWindow::SetFullscreen(bool fullscreen) {
  // The desktop variant keeps the display's current mode; 0 returns to a normal window.
  SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool SdlWindow::Fullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

// Also switches the editing keys, since PollEvents checks SDL_IsTextInputActive before reporting
// them.
void SdlWindow::SetTextInput(bool active) {
  if (active) SDL_StartTextInput();
  else SDL_StopTextInput();
}

// Each failure is logged, undoes the earlier steps in reverse order and returns nullopt.
std::optional<WindowBackends> OpenWindow(const WindowOptions& options) {
  bool videoStarted = false;
  {
    // The guard lasts only for the video start; `videoStarted` is declared outside the block to
    // outlive it.
    const NoSessionBusLaunch noBusLaunch;
    videoStarted = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  }
  if (!videoStarted) {
    Log::Error("window: no display ({})", SDL_GetError());
    return std::nullopt;
  }
  // Hidden until the first frame is presented (SdlRenderDevice::Present shows it): no black window first.
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN | (options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        options.width, options.height, flags);
  if (!window) {
    Log::Error("window: cannot open a {}x{} window: {}", options.width, options.height, SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return std::nullopt;
  }
  SDL_Renderer* renderer = nullptr;
  if (options.accelerated) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  // Reached when acceleration is not wanted or its renderer could not be created.
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    Log::Error("window: no renderer: {}", SDL_GetError());
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return std::nullopt;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer, &info);
  WindowBackends out;
  // From here the SdlWindow's destructor closes the window and quits video, so no manual cleanup
  // follows.
  out.window = std::make_unique<SdlWindow>(window, options.logicalWidth, options.logicalHeight);
  auto device = std::make_unique<SdlRenderDevice>(renderer, nullptr, std::string("SDL ") + info.name);
  // The picture always has a logical size, so SDL letterboxes it and maps mouse positions into it.
  const Vec2 picture = out.window->Size();
  device->SetOutputSize(int(picture.x), int(picture.y));
  // Must come before the move below, which leaves `device` empty.
  Log::Info("window: {}x{} with the {} renderer", options.width, options.height, device->Name());
  out.device = std::move(device);
  return out;
}

}  // namespace engine::sdl
