/*
 * Turns the polled pointer into start, move and end calls on a single painter. While the button is
 * held without an owner, each frame maps the pointer for the painters and looks for one to take
 * the touch; once found, it gets every later position until release or until touches are switched
 * off.
 */
#include "game/painting/painting_stack.h"

#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input.h"

namespace painting {

bool PaintingStack::IsOverControl(engine::Vec2 at) const {
  const engine::Graphic* hit = engine::EventSystem::Current().Raycast(at);
  // Climbs the parents because the graphic hit may be a child of the button or panel.
  for (const engine::SceneObject* o = hit ? &hit->Owner() : nullptr; o; o = o->Parent())
    if (o->GetComponent<engine::Button>() || (blockPanel && o == blockPanel.Get())) return true;
  return false;
}

void PaintingStack::SetIsTouchActive(bool active) {
  // The painter must close its stroke before the reference to it is cleared below.
  if (!active && _activePainter) _activePainter->AbandonTouch();
  if (!active) {
    _activePainter = nullptr;
    _isMouseDown = false;
  }
  isTouchActive_ = active;
}

void PaintingStack::ProcessStack() {
  const engine::Vec2 at = engine::Input::MousePosition();
  for (auto& painter : _painters)
    if (painter && painter->GetTouchPositionProcessor()) painter->GetTouchPositionProcessor()->ProcessTouch(at);
}

Painter* PaintingStack::FindPainter() {
  for (auto& painter : _painters) {
    TouchPositionProcessor* touch = painter ? painter->GetTouchPositionProcessor() : nullptr;
    // The bounds test comes first, so the pixel is read only for a touch inside the texture.
    if (touch && touch->IsTouchInTexture() && touch->GetPixelAtTouchPosition().a >= 2) return painter.Get();
  }
  return nullptr;
}

void PaintingStack::Update() {
  if (!isTouchActive_) return;
  if (!engine::Input::GetMouseButton(0)) {
    if (_activePainter) _activePainter->OnTouchEnd();
    _isMouseDown = false;
    _activePainter = nullptr;
    pressIgnored_ = false;
    return;
  }
  if (!_isMouseDown && !pressIgnored_) {
    // Controls are checked only on the frame the press begins. A press that started on empty space
    // keeps searching while held, so sliding onto a canvas starts a stroke there.
    if (engine::Input::GetMouseButtonDown(0)) {
      if (IsOverControl(engine::Input::MousePosition())) {
        pressIgnored_ = true;
        return;
      }
    }
    ProcessStack();
    if (Painter* painter = FindPainter()) {
      _activePainter = painter;
      _isMouseDown = true;
      painter->OnTouchStart(engine::Input::MousePosition());
    }
  }
  if (_activePainter) _activePainter->OnTouch(engine::Input::MousePosition());
}

}  // namespace painting
