/*
 * Turns pointer samples into handler calls on the object tree. A hook in the event dispatch phase
 * feeds the frame's samples to Process, which picks the step for each kind; presses, moves and
 * releases raycast their position and look for handlers from the hit object upwards. A press lives
 * in data_ and pressed_ from Down until EndPress, and the handlers of one gesture all receive that
 * same data_. Between samples, objects are held as Ref rather than as raw pointers.
 */
#include "engine/ui/event_system.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_renderer.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/rect_mask.h"

namespace engine {
namespace {

template <class H>
bool HasHandler(const SceneObject& o) {
  // A disabled handler doesn't count, so the search in FindHandler goes on to the parent.
  for (std::size_t i = 0; i < o.ComponentCount(); ++i) {
    Component& c = o.ComponentAt(i);
    if (dynamic_cast<H*>(&c) && c.IsActiveAndEnabled()) return true;
  }
  return false;
}

/// The first object from `o` upwards with an active handler of kind H.
template <class H>
SceneObject* FindHandler(SceneObject* o) {
  for (; o; o = o->Parent())
    if (o->ActiveInHierarchy() && HasHandler<H>(*o)) return o;
  return nullptr;
}

/// Calls `fn` on every active H of `o`; components added or removed meanwhile are safe.
template <class H, class Fn>
void Execute(SceneObject* o, Fn&& fn) {
  if (!o || !o->ActiveInHierarchy()) return;
  // The targets are collected before the first call because a handler may change the component
  // list; whether each is enabled is asked only just before its own call.
  std::vector<Ref<Component>> targets;
  for (std::size_t i = 0; i < o->ComponentCount(); ++i)
    if (dynamic_cast<H*>(&o->ComponentAt(i))) targets.emplace_back(&o->ComponentAt(i));
  for (auto& ref : targets)
    if (Component* c = ref.Get(); c && c->IsActiveAndEnabled()) fn(*dynamic_cast<H*>(c));
}

struct RaycastState {
  bool blocked = false;   // a CanvasGroup above lets the pointer through
  bool clipped = false;   // a RectMask above excludes the point
};

// `state` is passed by value, so what a group or mask sets here reaches this object and its
// subtree but not its siblings. `best` is shared by the whole walk.
void RaycastObject(SceneObject& o, Vec2 p, RaycastState state, Graphic*& best) {
  if (!o.ActiveInHierarchy()) return;
  // Groups and masks are read in a pass of their own, so they also hold for a graphic on the same
  // object, whatever the component order.
  for (std::size_t i = 0; i < o.ComponentCount(); ++i) {
    Component& c = o.ComponentAt(i);
    if (!c.Enabled()) continue;
    if (auto* g = dynamic_cast<CanvasGroup*>(&c)) {
      // The inherited block is cleared before the group's own setting is applied, so a group can
      // ignore its parents and still let the pointer through itself. Clipping is not cleared.
      if (g->ignoreParentGroups) state.blocked = false;
      if (!g->blocksRaycasts) state.blocked = true;
    } else if (auto* mask = dynamic_cast<RectMask*>(&c)) {
      const engine::Rect area = mask->ScreenRect();
      if (p.x < area.x || p.y < area.y || p.x > area.x + area.width || p.y > area.y + area.height) state.clipped = true;
    }
  }
  if (!state.blocked && !state.clipped) {
    for (std::size_t i = 0; i < o.ComponentCount(); ++i) {
      auto* g = dynamic_cast<Graphic*>(&o.ComponentAt(i));
      if (!g || !g->Enabled() || !g->raycastTarget) continue;
      // The rectangle test comes first because HitTest expects a point inside the rectangle.
      if (!o.Rect().ContainsScreenPoint(p)) continue;
      if (!g->HitTest(o.Rect().ScreenToLocal(p))) continue;
      best = g;  // later in draw order is on top
    }
  }
  // Children are visited even when this object is blocked, since a group further down may ignore
  // its parents and take the pointer again.
  for (std::size_t i = 0; i < o.ChildCount(); ++i) RaycastObject(o.Child(i), p, state, best);
}

}  // namespace

EventSystem::EventSystem(Engine& engine) {
  engine.AddPhaseHook(FramePhase::EventDispatch, 0, [this] {
    // Samples are copied: a handler may feed more input (tests) or rebuild the scene.
    std::vector<PointerSample> samples = Input::Get().Samples();
    for (const PointerSample& s : samples) Process(s);
  });
}

EventSystem& EventSystem::Current() { return Engine::Current().GetModule<EventSystem>(); }

Graphic* EventSystem::Raycast(Vec2 screen) const {
  Graphic* best = nullptr;
  for (SceneObject* root : CanvasRenderer::RootsInDrawOrder(Engine::Current())) RaycastObject(*root, screen, {}, best);
  return best;
}

void EventSystem::Process(const PointerSample& s) {
  switch (s.kind) {
    case PointerSample::Kind::Down: Down(s); break;
    case PointerSample::Kind::Move: Move(s); break;
    case PointerSample::Kind::Up: Up(s); break;
    case PointerSample::Kind::Cancel: Cancel(); break;
  }
}

// Compares the ancestors of the old and the new hit. Moving from one child of a panel to its
// sibling calls exit on the first and enter on the second, while the panel gets neither.
void EventSystem::UpdateHover(SceneObject* hit) {
  hovered_ = hit;
  std::vector<SceneObject*> chain;
  for (SceneObject* o = hit; o; o = o->Parent()) chain.push_back(o);
  // Leave what is no longer under the pointer, then enter what newly is (outermost first).
  std::vector<Ref<SceneObject>> previous = std::move(entered_);
  entered_.clear();
  for (auto& ref : previous) {
    SceneObject* o = ref.Get();
    if (o && std::find(chain.begin(), chain.end(), o) == chain.end())
      Execute<IPointerExitHandler>(o, [&](IPointerExitHandler& h) { h.OnPointerExit(data_); });
  }
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    SceneObject* o = *it;
    bool was = std::any_of(previous.begin(), previous.end(), [o](auto& r) { return r.Get() == o; });
    if (!was) Execute<IPointerEnterHandler>(o, [&](IPointerEnterHandler& h) { h.OnPointerEnter(data_); });
  }
  for (SceneObject* o : chain) entered_.emplace_back(o);
}

void EventSystem::Down(const PointerSample& s) {
  Graphic* g = Raycast(s.position);
  SceneObject* hit = g ? &g->Owner() : nullptr;
  // Fresh data keeps marks of the former press, such as `cancelled`, out of this one.
  data_ = PointerEventData{};
  data_.position = data_.pressPosition = s.position;
  data_.touch = s.touch;
  data_.pointerCurrentRaycast = hit;
  data_.eligibleForClick = true;
  pressed_ = true;
  lastPressHit_ = hit;
  UpdateHover(hit);

  SceneObject* press = FindHandler<IPointerDownHandler>(hit);
  Execute<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(data_); });
  // An object with only a click handler becomes the pressed object without a press call. A press
  // handler below it takes its place, and then the upper object gets no click.
  if (!press) press = FindHandler<IPointerClickHandler>(hit);
  data_.pointerPress = press;
  // The drag handler is looked up separately and may be an ancestor of the pressed object.
  data_.pointerDrag = FindHandler<IDragHandler>(hit);
}

void EventSystem::Move(const PointerSample& s) {
  // The delta needs the previous position, so it is taken before that is overwritten.
  data_.delta = s.position - data_.position;
  data_.position = s.position;
  Graphic* g = Raycast(s.position);
  SceneObject* hit = g ? &g->Owner() : nullptr;
  data_.pointerCurrentRaycast = hit;
  if (!s.touch || pressed_) UpdateHover(hit);
  if (!pressed_) return;

  SceneObject* drag = data_.pointerDrag.Get();
  if (drag && !data_.dragging) {
    Vec2 moved = s.position - data_.pressPosition;
    float threshold = float(std::max(0, pixelDragThreshold));
    // Squared lengths are compared: with a threshold of 10, a move by (6, 8) gives 100 >= 100 and
    // starts the drag. The distance counts from the press, not from the last sample.
    if (moved.x * moved.x + moved.y * moved.y >= threshold * threshold) {
      data_.dragging = true;
      Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data_); });
      // A drag handled elsewhere takes the gesture from the pressed object: it is released, no click.
      SceneObject* press = data_.pointerPress.Get();
      // When the pressed object is itself the dragged one it keeps the press, and a release over
      // it still clicks.
      if (press && press != drag) {
        Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
        data_.eligibleForClick = false;
        data_.pointerPress = nullptr;
      }
    }
  }
  // The dragged object is fetched again because the calls above may have removed it. The sample
  // that starts a drag also delivers its first OnDrag.
  if (data_.dragging && (drag = data_.pointerDrag.Get()))
    Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(data_); });
}

void EventSystem::Up(const PointerSample& s) {
  if (!pressed_) return;
  // A release at a new place is first played as a move, so the drag handlers get the last stretch
  // before the end.
  if (s.position != data_.position) Move({PointerSample::Kind::Move, s.position, s.touch});
  data_.delta = {};
  Graphic* g = Raycast(s.position);
  SceneObject* hit = g ? &g->Owner() : nullptr;
  data_.pointerCurrentRaycast = hit;

  SceneObject* press = data_.pointerPress.Get();
  Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
  SceneObject* clickHere = FindHandler<IPointerClickHandler>(hit);
  // The search starts at the hit and goes upwards, so releasing over a child of the pressed object
  // still clicks, unless a nearer click handler is found.
  if (press && press == clickHere && data_.eligibleForClick)
    Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(data_); });
  if (data_.dragging) {
    // Drop comes before end-drag, and EndPress clears the drag only after both.
    Execute<IDropHandler>(FindHandler<IDropHandler>(hit), [&](IDropHandler& h) { h.OnDrop(data_); });
    Execute<IEndDragHandler>(data_.pointerDrag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(data_); });
  }
  EndPress(s.touch ? nullptr : hit);
}

void EventSystem::Cancel() {
  if (!pressed_) return;
  pressed_ = false;  // a handler that feeds more input must not see this press again
  data_.delta = {};
  data_.cancelled = true;
  data_.eligibleForClick = false;
  Execute<IPointerUpHandler>(data_.pointerPress.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
  if (data_.dragging)
    Execute<IEndDragHandler>(data_.pointerDrag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(data_); });
  EndPress(nullptr);
}

void EventSystem::EndPress(SceneObject* hoverAfter) {
  // The press is cleared before the hover changes, so enter and leave handlers called from here
  // already find PressedObject null.
  pressed_ = false;
  data_.dragging = false;
  data_.eligibleForClick = false;
  data_.pointerPress = nullptr;
  data_.pointerDrag = nullptr;
  UpdateHover(hoverAfter);
}

}  // namespace engine
