// The pointer handler interfaces. A component implements the ones it wants; the event system finds
// the first object from the hit upwards that has a handler of the kind, and calls every such handler
// on that object's active components.
#pragma once

#include "engine/ui/pointer_event_data.h"

namespace engine {

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  /// The pointer went down on this object (or a child without its own handler).
  virtual void OnPointerDown(PointerEventData& data) = 0;
};

class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  /// The pointer that went down here was released (anywhere), or a drag elsewhere took the gesture.
  virtual void OnPointerUp(PointerEventData& data) = 0;
};

class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  /// Pressed and released on this object without a drag taking over.
  virtual void OnPointerClick(PointerEventData& data) = 0;
};

class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  /// The pointer moved onto this object or one of its children.
  virtual void OnPointerEnter(PointerEventData& data) = 0;
};

class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  /// The pointer left this object and its children (a finger leaves when lifted).
  virtual void OnPointerExit(PointerEventData& data) = 0;
};

class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  /// The pressed pointer moved past the drag threshold.
  virtual void OnBeginDrag(PointerEventData& data) = 0;
};

class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  /// Every move while dragging (the first one included).
  virtual void OnDrag(PointerEventData& data) = 0;
};

class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  /// The dragging pointer was released.
  virtual void OnEndDrag(PointerEventData& data) = 0;
};

class IDropHandler {
 public:
  virtual ~IDropHandler() = default;
  /// A drag ended with the pointer over this object.
  virtual void OnDrop(PointerEventData& data) = 0;
};

}  // namespace engine
