// Window on SDL2: a resizable window whose events become InputEvents (y flipped up). With a logical
// size (a simulated device) the picture is letterboxed and touches are mapped into it. Background and
// foreground, minimise and restore become Pause and Resume; focus changes pass through; a press the
// system interrupts (focus lost, paused, mouse leaving the window while pressed) ends in PointerCancel.
#pragma once

#include <utility>

#include <SDL.h>

#include "engine/backend/press_tracker.h"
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
  bool TakeRedrawRequest() override { return std::exchange(redraw_, false); }

 private:
  Vec2 WindowPixels() const;
  /// A point in window pixels (y down) to the drawn picture's pixels (y up).
  Vec2 ToScreen(float x, float y) const;
  /// Passes a pointer event on unless the tracker drops it (a release of a cancelled press).
  void Pointer(const InputEvent& e, std::vector<InputEvent>& out);
  void WindowEvent(const SDL_WindowEvent& e, std::vector<InputEvent>& out);

  SDL_Window* window_;
  int logicalWidth_, logicalHeight_;
  PressTracker presses_;
  bool redraw_ = true;  // the first frame and every lost picture are drawn
};

}  // namespace engine::sdl
