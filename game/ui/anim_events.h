// AnimEvents: relays an animation clip's event ("CallEvents", sent through SendMessage) to a scene event.
// Scene fields: customEvent's listeners.
#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"

namespace ui {

class AnimEvents : public engine::Component {
 public:
  engine::Event<> customEvent;

  /// Invokes customEvent.
  void CallEvents() { customEvent.Invoke(); }

 protected:
  void Awake() override { OnMessage("CallEvents", [this] { CallEvents(); }); }
};

}  // namespace ui
