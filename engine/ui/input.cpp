/*
 * Turns platform events into the pointer and text state of one frame. BeginFrame has to run before
 * the frame's Feed calls: it drops edges, samples and text, while held buttons, the position and
 * the owning finger carry over. Feed lets one source at a time own the primary pointer and leaves
 * releases and cancels to EndPress. Polling reads the resulting flags, and the samples keep the
 * order of changes that flags lose.
 */
#include "engine/ui/input.h"

namespace engine {

Input::Input(Engine&) {}

Input& Input::Get() { return Engine::Current().GetModule<Input>(); }

bool Input::GetMouseButtonDown(int b) { return b >= 0 && b < 3 && Get().buttons_[b].down; }
bool Input::GetMouseButton(int b) { return b >= 0 && b < 3 && Get().buttons_[b].held; }
bool Input::GetMouseButtonUp(int b) { return b >= 0 && b < 3 && Get().buttons_[b].up; }
Vec2 Input::MousePosition() { return Get().position_; }
int Input::TouchCount() { return Get().touchActive_ ? 1 : 0; }
const std::string& Input::InputString() { return Get().text_; }
const std::vector<EditKey>& Input::EditKeys() { return Get().keys_; }
const std::vector<TextEdit>& Input::TextEdits() { return Get().edits_; }

void Input::BeginFrame() {
  // A press and release within one frame leave both flags set and held false.
  for (Button& b : buttons_) b.down = b.up = false;
  samples_.clear();
  text_.clear();
  keys_.clear();
  edits_.clear();
}

void Input::Feed(const InputEvent& e) {
  const bool touch = e.source == PointerSource::Touch;
  switch (e.type) {
    case InputEventType::PointerDown: {
      if (touch) {
        if (touchActive_ || buttons_[0].held) return;  // a second finger, or the mouse already holds the pointer
        touchActive_ = true;
        finger_ = e.finger;
      } else if (e.button != 0) {
        // Numbers above 2 share the last slot, so button 4 sets buttons_[2]. These buttons leave
        // no sample.
        Button& b = buttons_[std::clamp(e.button, 1, 2)];
        b.held = b.down = true;
        return;
      } else if (touchActive_ || buttons_[0].held) {
        return;
      }
      buttons_[0].held = buttons_[0].down = true;
      position_ = e.position;
      samples_.push_back({PointerSample::Kind::Down, e.position, touch});
      break;
    }
    case InputEventType::PointerMove: {
      if (touch && (!touchActive_ || e.finger != finger_)) return;
      // Mouse moves pass without a press, but not while a finger owns the pointer.
      if (!touch && touchActive_) return;
      position_ = e.position;
      samples_.push_back({PointerSample::Kind::Move, e.position, touch});
      break;
    }
    case InputEventType::PointerUp: EndPress(e, PointerSample::Kind::Up); break;
    case InputEventType::PointerCancel: EndPress(e, PointerSample::Kind::Cancel); break;
    case InputEventType::TextInput:
      text_ += e.text;
      edits_.push_back({e.text, EditKey::None});
      break;
    case InputEventType::Key:
      keys_.push_back(e.key);
      edits_.push_back({{}, e.key});
      break;
    default: break;
  }
}

bool Input::EndPress(const InputEvent& e, PointerSample::Kind kind) {
  const bool touch = e.source == PointerSource::Touch;
  if (touch) {
    // Another finger lifting must not end the owner's press.
    if (!touchActive_ || e.finger != finger_) return false;
    touchActive_ = false;
  } else if (e.button != 0) {
    Button& b = buttons_[std::clamp(e.button, 1, 2)];
    b.held = false;
    b.up = true;
    return false;
  } else if (touchActive_ || !buttons_[0].held) {
    // With no mouse press to end, as when a finger owned the pointer at the button's down, the
    // release is dropped.
    return false;
  }
  buttons_[0].held = false;
  buttons_[0].up = true;  // code that polls sees the press end either way
  // A cancelled press stays where the pointer was last seen.
  if (kind == PointerSample::Kind::Up) position_ = e.position;
  samples_.push_back({kind, position_, touch});
  return true;
}

}  // namespace engine
