/*
 * Builds tweens and controls them through handles. A factory wraps a getter and a setter around
 * one property or value, and Start attaches the target and owner and passes the node to
 * TweenManager, which takes ownership and gives back the id the handle keeps. Handle methods look
 * the node up by that id on each call, so a handle whose tween is gone does nothing, or reports
 * zero or false.
 */
#include "engine/motion/tween.h"

#include <limits>
#include <memory>

#include "engine/core/scene_object.h"
#include "engine/core/ui_rect.h"
#include "engine/motion/property_tween.h"
#include "engine/motion/tween_manager.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace engine {
namespace {

// Declared early because the helpers below call it before its definition.
Tween Start(std::unique_ptr<TweenNode> node, const Object* target, SceneObject* owner, bool from);

template <class V, class Get, class Set>
std::unique_ptr<TweenNode> MakeNode(Get get, Set set, const TweenDef<V>& def) {
  return std::make_unique<PropertyTween<V, Set>>(std::move(get), std::move(set), def);
}

template <class V, class Get, class Set>
Tween OnRect(UiRect& rect, Get get, Set set, const TweenDef<V>& def) {
  // The accessors keep a raw pointer, so they may run only while the rect lives. The target
  // recorded is the rect's owner object, so these tweens are filed under the scene object and not
  // under the rect.
  UiRect* r = &rect;
  auto node = MakeNode<V>([r, get] { return get(*r); }, [r, set](const V& v) { set(*r, v); }, def);
  return Start(std::move(node), &rect.Owner(), &rect.Owner(), def.from);
}

template <class V>
Tween Value(const TweenDef<V>& def, const Object* owner) {
  // Without a start the value begins at V{}, which is 0 for a float. The getter returns this
  // captured copy, since there is no property to read back.
  V initial = def.start ? *def.start : V{};
  auto fn = def.onValue;
  auto node = MakeNode<V>([initial] { return initial; },
                          [fn](const V& v) {
                            if (fn) fn(v);
                          },
                          def);
  // `owner` serves as the target here, and the scene owner stays null.
  return Start(std::move(node), owner, nullptr, def.from);
}

}  // namespace

namespace {
Tween Start(std::unique_ptr<TweenNode> node, const Object* target, SceneObject* owner, bool from) {
  if (target) {
    node->target = Ref<Object>(const_cast<Object*>(target));
    // Tells a tween that never had a target from one whose target has died, as both leave an empty
    // reference.
    node->hasTarget = true;
  }
  node->owner = Ref<SceneObject>(owner);
  if (from) node->EnsureStarted();  // a "from" tween shows its start value at once
  return Tween(TweenManager::Get().Add(std::move(node)));
}
}  // namespace

Tween Tween::Move(UiRect& rect, TweenDef<Vec3> def) {
  return OnRect<Vec3>(
      rect, [](UiRect& r) { return r.Position(); }, [](UiRect& r, Vec3 v) { r.SetPosition(v); }, def);
}

Tween Tween::LocalMove(UiRect& rect, TweenDef<Vec3> def) {
  return OnRect<Vec3>(
      rect, [](UiRect& r) { return r.LocalPosition(); }, [](UiRect& r, Vec3 v) { r.SetLocalPosition(v); }, def);
}

Tween Tween::AnchorMove(UiRect& rect, TweenDef<Vec2> def) {
  return OnRect<Vec2>(
      rect, [](UiRect& r) { return r.anchoredPosition; }, [](UiRect& r, Vec2 v) { r.anchoredPosition = v; }, def);
}

// Writes x alone, so it can run beside AnchorMoveY on the same rect without either undoing the
// other.
Tween Tween::AnchorMoveX(UiRect& rect, TweenDef<float> def) {
  return OnRect<float>(
      rect, [](UiRect& r) { return r.anchoredPosition.x; }, [](UiRect& r, float v) { r.anchoredPosition.x = v; }, def);
}

Tween Tween::AnchorMoveY(UiRect& rect, TweenDef<float> def) {
  return OnRect<float>(
      rect, [](UiRect& r) { return r.anchoredPosition.y; }, [](UiRect& r, float v) { r.anchoredPosition.y = v; }, def);
}

Tween Tween::Scale(UiRect& rect, TweenDef<Vec3> def) {
  return OnRect<Vec3>(
      rect, [](UiRect& r) { return r.localScale; }, [](UiRect& r, Vec3 v) { r.localScale = v; }, def);
}

Tween Tween::ScaleXY(UiRect& rect, TweenDef<Vec2> def) {
  return OnRect<Vec2>(
      rect, [](UiRect& r) { return r.localScale.xy(); },
      [](UiRect& r, Vec2 v) {
        // z is read at each write, so changes made to it meanwhile are kept.
        r.localScale = {v.x, v.y, r.localScale.z};
      },
      def);
}

// Turns about z and leaves the x and y angles as they are.
Tween Tween::Rotate(UiRect& rect, TweenDef<float> def) {
  return OnRect<float>(
      rect, [](UiRect& r) { return r.localEulerAngles.z; }, [](UiRect& r, float v) { r.localEulerAngles.z = v; }, def);
}

Tween Tween::RotateEuler(UiRect& rect, TweenDef<Vec3> def) {
  return OnRect<Vec3>(
      rect, [](UiRect& r) { return r.localEulerAngles; }, [](UiRect& r, Vec3 v) { r.localEulerAngles = v; }, def);
}

// Does not go through MakeNode, as a punch has its own node type and settings. There is no "from"
// form, so the node is not started early.
Tween Tween::PunchRotation(UiRect& rect, PunchDef def) {
  UiRect* r = &rect;
  auto node = std::make_unique<PunchTween>([r] { return r->localEulerAngles.z; },
                                           [r](const float& v) { r->localEulerAngles.z = v; }, def);
  return Start(std::move(node), &rect.Owner(), &rect.Owner(), false);
}

// The target is the graphic itself, unlike rect tweens. The setter writes all four components, so
// a Fade running on the same graphic competes with it for alpha.
Tween Tween::Tint(Graphic& graphic, TweenDef<Color> def) {
  Graphic* g = &graphic;
  auto node = MakeNode<Color>([g] { return g->color; }, [g](const Color& c) { g->color = c; }, def);
  return Start(std::move(node), &graphic, &graphic.Owner(), def.from);
}

Tween Tween::Fade(Graphic& graphic, TweenDef<float> def) {
  Graphic* g = &graphic;
  auto node = MakeNode<float>([g] { return g->color.a; }, [g](const float& a) { g->color.a = a; }, def);
  return Start(std::move(node), &graphic, &graphic.Owner(), def.from);
}

Tween Tween::Fade(CanvasGroup& group, TweenDef<float> def) {
  CanvasGroup* g = &group;
  auto node = MakeNode<float>([g] { return g->alpha; }, [g](const float& a) { g->alpha = a; }, def);
  return Start(std::move(node), &group, &group.Owner(), def.from);
}

Tween Tween::Float(TweenDef<float> def, const Object* owner) { return Value(def, owner); }
Tween Tween::Vector2(TweenDef<Vec2> def, const Object* owner) { return Value(def, owner); }
Tween Tween::Vector3(TweenDef<Vec3> def, const Object* owner) { return Value(def, owner); }

// An id of 0 means no tween and is not looked up. Fetch the pointer afresh for each use, because
// the tween may end in between.
TweenNode* Tween::Node() const {
  TweenManager* m = TweenManager::Find();
  return m && id_ ? m->FindNode(id_) : nullptr;
}

bool Tween::IsActive() const { return Node() != nullptr; }

bool Tween::IsPlaying() const {
  TweenNode* n = Node();
  return n && !n->paused;
}

void Tween::Pause() const {
  if (TweenNode* n = Node()) n->paused = true;
}

void Tween::Play() const {
  if (TweenNode* n = Node()) n->paused = false;
}

void Tween::Restart() const {
  if (TweenNode* n = Node()) TweenManager::Get().Restart(*n);
}

void Tween::Kill(bool complete) const {
  if (TweenNode* n = Node()) TweenManager::Get().Kill(*n, complete);
}

void Tween::Complete() const {
  if (TweenNode* n = Node()) TweenManager::Get().Complete(*n);
}

// Replaces the function set before instead of adding to it; if the tween is already gone, `fn` is
// dropped without being called. The method is const because the change is made in the node, not in
// the handle.
const Tween& Tween::OnComplete(std::function<void()> fn) const {
  if (TweenNode* n = Node()) n->onComplete = std::move(fn);
  return *this;
}

const Tween& Tween::OnUpdate(std::function<void()> fn) const {
  if (TweenNode* n = Node()) n->onUpdate = std::move(fn);
  return *this;
}

const Tween& Tween::OnKill(std::function<void()> fn) const {
  if (TweenNode* n = Node()) n->onKill = std::move(fn);
  return *this;
}

// A gone tween gives 0, just like one of no length; IsActive tells them apart.
double Tween::Duration(bool includeLoops) const {
  TweenNode* n = Node();
  if (!n) return 0;
  return includeLoops ? n->TotalDuration() : n->CycleDuration();
}

// Falls back to 0 once the tween is gone, so the final time cannot be read here afterwards.
double Tween::Elapsed() const {
  TweenNode* n = Node();
  return n ? n->position : 0;
}

// Find may return null, and then there is nothing to kill and the result is 0. The static methods
// below handle a null manager the same way.
int Tween::KillAll(bool complete) {
  TweenManager* m = TweenManager::Find();
  return m ? m->KillAll(complete) : 0;
}

int Tween::KillTarget(const Object& target, bool complete) {
  TweenManager* m = TweenManager::Find();
  return m ? m->KillTarget(target, complete) : 0;
}

int Tween::KillId(std::string_view id, bool complete) {
  TweenManager* m = TweenManager::Find();
  return m ? m->KillId(id, complete) : 0;
}

bool Tween::IsTweening(const Object& target) {
  TweenManager* m = TweenManager::Find();
  return m && m->HasTweens(target);
}

std::size_t Tween::ActiveCount() {
  TweenManager* m = TweenManager::Find();
  return m ? m->ActiveCount() : 0;
}

std::size_t Tween::PlayingCount() {
  TweenManager* m = TweenManager::Find();
  return m ? m->PlayingCount() : 0;
}

}  // namespace engine
