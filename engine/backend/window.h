// The window and input-source contract: a drawable surface of some pixel size that reports what the
// user did. Positions are screen pixels, y up, origin at the bottom-left corner (the backend flips).
// The headless window has no display: tests script its pointer; the SDL window is a real one.
// A press always ends with PointerUp or PointerCancel; Pause/Resume and FocusLost/FocusGained come
// only on a change (never two pauses in a row).
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

enum class InputEventType {
  PointerDown,       // a mouse button or a finger went down
  PointerMove,       // the mouse or a finger moved
  PointerUp,         // a mouse button or a finger went up
  Back,              // the device back button (Escape on a desktop)
  ToggleFullscreen,  // F11
  Quit,              // the window was closed
  TextInput,         // committed UTF-8 text while text input is on
  Key,               // an editing key while text input is on
  PointerCancel,     // a press ended without a release: the finger was taken away by the system (focus
                     // lost, app sent to the background) or the mouse left the window while pressed
  Pause,             // the app goes to the background or the window is minimised
  Resume,            // the app is back in the foreground, the window restored
  FocusLost,         // the window stopped receiving input
  FocusGained,       // the window receives input again
};

enum class PointerSource { Mouse, Touch };
enum class EditKey { None, Backspace, Delete, Enter, Left, Right, Home, End };

struct InputEvent {
  InputEventType type = InputEventType::PointerMove;
  Vec2 position{};                      // pixels, y up
  PointerSource source = PointerSource::Mouse;
  int button = 0;                       // mouse: 0 left, 1 middle, 2 right; touch: always 0
  std::int64_t finger = 0;              // touch: the finger's id
  std::string text{};                   // TextInput
  EditKey key = EditKey::None;          // Key
};

class Window {
 public:
  virtual ~Window() = default;
  /// The drawable size in pixels (the simulated device's size when one is simulated).
  virtual Vec2 Size() const = 0;
  /// Appends what happened since the last call, in order.
  virtual void PollEvents(std::vector<InputEvent>& out) = 0;
  virtual void SetFullscreen(bool fullscreen) = 0;
  virtual bool Fullscreen() const = 0;
  /// Turns delivery of TextInput and Key events on or off (shows an on-screen keyboard where there is one).
  virtual void SetTextInput(bool active) = 0;
  /// False for the headless window: frames are drawn only when a picture is asked for.
  virtual bool HasDisplay() const = 0;
  /// True once after the shown picture was lost (uncovered, resized, the GPU reset): draw it again.
  virtual bool TakeRedrawRequest() { return false; }
  /// Delivers a made-up event with the next poll as if the user had made it (the demo's finger).
  virtual void Queue(InputEvent e) = 0;

  /// The game's area in a window of `pixels`: the largest centred area no narrower than 4:3, since the
  /// game is landscape (a portrait or narrow window letterboxes it top and bottom).
  static Vec2 LandscapeArea(Vec2 pixels) {
    if (pixels.x <= 0 || pixels.y <= 0 || pixels.x * 3 >= pixels.y * 4) return pixels;
    return {pixels.x, float(std::max(1, int(pixels.x) * 3 / 4))};
  }
};

}  // namespace engine
