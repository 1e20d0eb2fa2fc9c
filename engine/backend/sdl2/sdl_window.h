// Window on SDL2: a resizable window whose events become InputEvents (y flipped up). The game is drawn
// at a logical size letterboxed into the window — a simulated device's, or else the window's own size cut
// to its largest landscape area (no narrower than 4:3) — and pointers are mapped into it. Background and
// foreground, minimise and restore become Pause and Resume; focus changes pass through; a press the
// system interrupts (focus lost, paused, mouse leaving the window while pressed) ends in PointerCancel.
#pragma once

#include <utility>
#include <vector>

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
  void Queue(InputEvent e) override { queued_.push_back(std::move(e)); }

 private:
  Vec2 WindowPixels() const;
  /// The size the renderer draws the picture at, letterboxed into the window; zero before it has one.
  Vec2 PictureSize() const;
  /// A mouse position as SDL reports it (y down; in the picture's pixels once the renderer has a logical
  /// size) to the picture's pixels (y up).
  Vec2 MouseToScreen(int x, int y) const;
  /// A finger as SDL reports it (fractions, y down; of the picture once the renderer has a logical size)
  /// to the picture's pixels (y up).
  Vec2 FingerToScreen(float x, float y) const;
  /// Passes a pointer event on unless the tracker drops it (a release of a cancelled press).
  void Pointer(const InputEvent& e, std::vector<InputEvent>& out);
  void WindowEvent(const SDL_WindowEvent& e, std::vector<InputEvent>& out);

  SDL_Window* window_;
  int logicalWidth_, logicalHeight_;
  PressTracker presses_;
  std::vector<InputEvent> queued_;
  bool redraw_ = true;  // the first frame and every lost picture are drawn
};

}  // namespace engine::sdl
