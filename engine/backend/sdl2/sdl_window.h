// Window on SDL2: a resizable window whose events become InputEvents (y flipped up). With a logical
// size (a simulated device) the picture is letterboxed and touches are mapped into it.
#pragma once

#include <SDL.h>

#include "engine/backend/window.h"

namespace engine::sdl {

class SdlWindow : public Window {
 public:
  SdlWindow(SDL_Window* window, int logicalWidth, int logicalHeight);
  ~SdlWindow() override;

  Vec2 Size() const override;
  void PollEvents(std::vector<InputEvent>& out) override;
  void SetFullscreen(bool fullscreen) override;
  bool Fullscreen() const override;
  void SetTextInput(bool active) override;
  bool HasDisplay() const override { return true; }

 private:
  Vec2 WindowPixels() const;
  /// A point in window pixels (y down) to the drawn picture's pixels (y up).
  Vec2 ToScreen(float x, float y) const;

  SDL_Window* window_;
  int logicalWidth_, logicalHeight_;
};

}  // namespace engine::sdl
