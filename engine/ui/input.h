// Input: the pointer and typed text of the current frame. The primary pointer is the left mouse
// button or the first finger down (multi-touch is off: later fingers are ignored until it lifts).
// Polling reads the state after this frame's platform events; the event system takes the samples.
#pragma once

#include <string>
#include <vector>

#include "engine/backend/window.h"
#include "engine/core/engine.h"

namespace engine {

/// Typed text or one editing key, in the order they came.
struct TextEdit {
  std::string text;
  EditKey key = EditKey::None;
};

/// One change of the primary pointer within a frame, in the order it happened.
struct PointerSample {
  /// Cancel: the press ended without a release (the system took the pointer away).
  enum class Kind { Down, Move, Up, Cancel } kind = Kind::Move;
  Vec2 position;  // pixels, y up
  bool touch = false;
};

class Input : public EngineModule {
 public:
  explicit Input(Engine& engine);

  /// The running engine's input, created on first use.
  static Input& Get();

  // --- polling (Unity-style button 0 is the primary pointer; 1 and 2 are the other mouse buttons) ---
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonUp(int button);
  /// The primary pointer's last position, pixels, y up.
  static Vec2 MousePosition();
  /// Fingers down that count (0 or 1: multi-touch is off).
  static int TouchCount();
  /// Text typed this frame (UTF-8) and the editing keys pressed, while text input is on.
  static const std::string& InputString();
  static const std::vector<EditKey>& EditKeys();
  /// This frame's typed text and editing keys together, in order.
  static const std::vector<TextEdit>& TextEdits();

  /// Clears the per-frame state (called at the start of the platform events).
  void BeginFrame();
  /// Takes one platform event.
  void Feed(const InputEvent& e);
  /// This frame's primary-pointer changes.
  const std::vector<PointerSample>& Samples() const { return samples_; }

 private:
  struct Button {
    bool held = false, down = false, up = false;
  };
  /// Ends the primary press for an up or a cancel; false when `e` is not the primary pointer's.
  bool EndPress(const InputEvent& e, PointerSample::Kind kind);

  Button buttons_[3];
  Vec2 position_;
  bool touchActive_ = false;
  std::int64_t finger_ = 0;
  std::vector<PointerSample> samples_;
  std::string text_;
  std::vector<EditKey> keys_;
  std::vector<TextEdit> edits_;
};

}  // namespace engine
