#include "engine/backend/sdl2/sdl_window.h"

#include <algorithm>

#include "engine/backend/sdl2/sdl_backends.h"
#include "engine/backend/sdl2/sdl_render_device.h"
#include "engine/core/log.h"

namespace engine::sdl {
namespace {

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

SdlWindow::SdlWindow(SDL_Window* window, int logicalWidth, int logicalHeight)
    : window_(window), logicalWidth_(logicalWidth), logicalHeight_(logicalHeight) {
  SDL_StopTextInput();
}

SdlWindow::~SdlWindow() {
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Vec2 SdlWindow::WindowPixels() const {
  int w = 0, h = 0;
  SDL_GetWindowSizeInPixels(window_, &w, &h);
  return {float(w), float(h)};
}

Vec2 SdlWindow::Size() const {
  if (logicalWidth_ > 0) return {float(logicalWidth_), float(logicalHeight_)};
  return WindowPixels();
}

Vec2 SdlWindow::ToScreen(float x, float y) const {
  Vec2 win = WindowPixels();
  if (logicalWidth_ <= 0) return {x, win.y - y};
  float scale = std::min(win.x / float(logicalWidth_), win.y / float(logicalHeight_));
  float ox = (win.x - logicalWidth_ * scale) / 2, oy = (win.y - logicalHeight_ * scale) / 2;
  return {(x - ox) / scale, float(logicalHeight_) - (y - oy) / scale};
}

void SdlWindow::Pointer(const InputEvent& e, std::vector<InputEvent>& out) {
  // Only the left button and fingers make presses; the other buttons pass through as they are.
  const bool tracked = e.source == PointerSource::Touch || e.button == 0;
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

void SdlWindow::PollEvents(std::vector<InputEvent>& out) {
  SDL_Event e;
  const float h = Size().y;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: out.push_back({.type = InputEventType::Quit}); break;
      case SDL_APP_WILLENTERBACKGROUND: presses_.Pause(out); break;
      case SDL_APP_DIDENTERFOREGROUND: presses_.Resume(out); break;
      case SDL_WINDOWEVENT: WindowEvent(e.window, out); break;
      case SDL_RENDER_TARGETS_RESET:
      case SDL_RENDER_DEVICE_RESET: redraw_ = true; break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID) break;  // the touch itself is reported below
        // With a logical size SDL already reports mouse positions in the picture's pixels.
        Vec2 p = logicalWidth_ > 0 ? Vec2{float(e.button.x), h - float(e.button.y)}
                                   : ToScreen(float(e.button.x), float(e.button.y));
        Pointer({.type = e.type == SDL_MOUSEBUTTONDOWN ? InputEventType::PointerDown : InputEventType::PointerUp,
                 .position = p,
                 .source = PointerSource::Mouse,
                 .button = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_MIDDLE ? 1 : 2},
                out);
        break;
      }
      case SDL_MOUSEMOTION: {
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        Vec2 p = logicalWidth_ > 0 ? Vec2{float(e.motion.x), h - float(e.motion.y)}
                                   : ToScreen(float(e.motion.x), float(e.motion.y));
        Pointer({.type = InputEventType::PointerMove, .position = p, .source = PointerSource::Mouse}, out);
        break;
      }
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        Vec2 win = WindowPixels();
        InputEventType type = e.type == SDL_FINGERDOWN   ? InputEventType::PointerDown
                              : e.type == SDL_FINGERUP   ? InputEventType::PointerUp
                                                         : InputEventType::PointerMove;
        Pointer({.type = type,
                 .position = ToScreen(e.tfinger.x * win.x, e.tfinger.y * win.y),
                 .source = PointerSource::Touch,
                 .finger = std::int64_t(e.tfinger.fingerId)},
                out);
        break;
      }
      case SDL_KEYDOWN: {
        SDL_Keycode key = e.key.keysym.sym;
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
}

void SdlWindow::SetFullscreen(bool fullscreen) {
  SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool SdlWindow::Fullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

void SdlWindow::SetTextInput(bool active) {
  if (active) SDL_StartTextInput();
  else SDL_StopTextInput();
}

std::optional<WindowBackends> OpenWindow(const WindowOptions& options) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log::Error("window: no display ({})", SDL_GetError());
    return std::nullopt;
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE | (options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        options.width, options.height, flags);
  if (!window) {
    Log::Error("window: cannot open a {}x{} window: {}", options.width, options.height, SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return std::nullopt;
  }
  SDL_Renderer* renderer = nullptr;
  if (options.accelerated) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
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
  out.window = std::make_unique<SdlWindow>(window, options.logicalWidth, options.logicalHeight);
  auto device = std::make_unique<SdlRenderDevice>(renderer, nullptr, std::string("SDL ") + info.name);
  if (options.logicalWidth > 0) device->SetOutputSize(options.logicalWidth, options.logicalHeight);
  Log::Info("window: {}x{} with the {} renderer", options.width, options.height, device->Name());
  out.device = std::move(device);
  return out;
}

}  // namespace engine::sdl
