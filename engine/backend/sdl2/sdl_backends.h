// The SDL2 backends, behind factories so that no header outside this folder sees SDL.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/backend/clock.h"
#include "engine/backend/font_rasterizer.h"
#include "engine/backend/render_device.h"
#include "engine/backend/window.h"

namespace engine::sdl {

/// SDL's software renderer on an in-memory surface: headless frames, screenshots and pixel tests.
std::unique_ptr<RenderDevice> CreateSoftwareDevice(int width, int height);
/// SDL_ttf text (with FriBidi output already in visual order); fonts open on first use.
std::unique_ptr<FontRasterizer> CreateFontRasterizer();
/// The user's preferred locales, best first ("pt_BR", "en"), from SDL_GetPreferredLocales; empty when none.
std::vector<std::string> PreferredLocales();
/// Real time from SDL's performance counter.
std::unique_ptr<Clock> CreateClock();

struct WindowOptions {
  std::string title = "Playroom";
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  /// Draw at this size, letterboxed into the window (a simulated device); zero: the window's own size.
  int logicalWidth = 0;
  int logicalHeight = 0;
  /// Prefer a hardware renderer (OpenGL, or llvmpipe where there is no GPU).
  bool accelerated = true;
};

struct WindowBackends {
  std::unique_ptr<Window> window;
  std::unique_ptr<RenderDevice> device;  // destroy before the window
};

/// Opens a resizable window with its renderer; nothing (with a log line) when there is no display.
std::optional<WindowBackends> OpenWindow(const WindowOptions& options);

}  // namespace engine::sdl
