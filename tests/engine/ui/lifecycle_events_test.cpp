// Application lifecycle through the headless window: pause, resume and focus reach every active
// component, and a press the system interrupts ends exactly once, with no click and no drop.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/input.h"
#include "engine/ui/pointer_handlers.h"
#include "tests/support/ui_fixture.h"

namespace {

using engine::NullWindow;
using engine::PointerSource;
using engine::SceneObject;
using engine::Vec2;

// A draggable piece that records its calls, and whether its last up or end-drag came from a cancel.
class Piece : public engine::Component,
              public engine::IPointerDownHandler,
              public engine::IPointerUpHandler,
              public engine::IPointerClickHandler,
              public engine::IBeginDragHandler,
              public engine::IDragHandler,
              public engine::IEndDragHandler {
 public:
  std::vector<std::string> calls;
  bool endedByCancel = false;
  void OnPointerDown(engine::PointerEventData&) override { calls.push_back("down"); }
  void OnPointerUp(engine::PointerEventData& d) override { calls.push_back(d.cancelled ? "up(cancel)" : "up"); }
  void OnPointerClick(engine::PointerEventData&) override { calls.push_back("click"); }
  void OnBeginDrag(engine::PointerEventData&) override { calls.push_back("begin"); }
  void OnDrag(engine::PointerEventData&) override {
    if (calls.empty() || calls.back() != "drag") calls.push_back("drag");
  }
  void OnEndDrag(engine::PointerEventData& d) override {
    calls.push_back("end");
    endedByCancel = d.cancelled;
  }
};

class DropSlot : public engine::Component, public engine::IDropHandler {
 public:
  int drops = 0;
  void OnDrop(engine::PointerEventData&) override { ++drops; }
};

// Records the application messages every active component gets.
class AppWatcher : public engine::Component {
 public:
  std::vector<std::string> heard;
  void OnApplicationPause(bool paused) override { heard.push_back(paused ? "pause" : "resume"); }
  void OnApplicationFocus(bool focused) override { heard.push_back(focused ? "focus" : "blur"); }
};

class LifecycleEventsTest : public testing_support::UiFixture {
 protected:
  LifecycleEventsTest() {
    SceneObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    piece = &ImageBox(canvas, "piece", {400, 400}, {200, 200}).Owner().AddComponent<Piece>();
    slot = &ImageBox(canvas, "slot", {900, 400}, {200, 200}).Owner().AddComponent<DropSlot>();
    watcher = &scene.CreateObject("watcher").AddComponent<AppWatcher>();
  }

  Piece* piece = nullptr;
  DropSlot* slot = nullptr;
  AppWatcher* watcher = nullptr;
};

struct InterruptCase {
  const char* name;
  PointerSource source;
  std::function<void(NullWindow&)> interrupt;
  std::vector<std::string> heard;  // what every active component was told
  friend void PrintTo(const InterruptCase& c, std::ostream* os) { *os << c.name; }
};

class InterruptedDragTest : public LifecycleEventsTest, public ::testing::WithParamInterface<InterruptCase> {};

TEST_P(InterruptedDragTest, TheDragEndsOnceWithoutClickOrDrop) {
  const InterruptCase& c = GetParam();
  NullWindow& w = Pointer();
  w.PressAt({400, 400}, c.source);
  Step();
  for (float x : {500.0f, 700.0f, 900.0f}) {
    w.MoveTo({x, 400});
    Step();
  }
  ASSERT_TRUE(engine::Input::GetMouseButton(0));
  c.interrupt(w);
  Step();
  EXPECT_FALSE(engine::Input::GetMouseButton(0)) << "code that polls sees the press end";
  EXPECT_TRUE(engine::Input::GetMouseButtonUp(0));
  // A release that still arrives for the lost press belongs to no press any more.
  w.Queue({.type = engine::InputEventType::PointerUp, .position = {900, 400}, .source = c.source});
  Step(3);
  EXPECT_EQ(piece->calls, (std::vector<std::string>{"down", "begin", "drag", "up(cancel)", "end"}));
  EXPECT_TRUE(piece->endedByCancel);
  EXPECT_EQ(slot->drops, 0) << "a vanished finger drops nothing where it was last seen";
  EXPECT_EQ(watcher->heard, c.heard);
  EXPECT_EQ(engine::EventSystem::Current().PressedObject(), nullptr);

  // The next press is an ordinary one again.
  piece->calls.clear();
  Tap(piece->Owner());
  EXPECT_EQ(piece->calls, (std::vector<std::string>{"down", "up", "click"}));
}

INSTANTIATE_TEST_SUITE_P(
    Interruptions, InterruptedDragTest,
    ::testing::Values(
        InterruptCase{"finger_taken_by_the_system", PointerSource::Touch, [](NullWindow& w) { w.Interrupt(); }, {}},
        InterruptCase{"app_sent_to_background", PointerSource::Touch, [](NullWindow& w) { w.SendToBackground(); },
                      {"pause"}},
        InterruptCase{"finger_down_when_focus_is_lost", PointerSource::Touch,
                      [](NullWindow& w) { w.SetFocus(false); }, {"blur"}},
        InterruptCase{"mouse_leaves_the_window_pressed", PointerSource::Mouse,
                      [](NullWindow& w) { w.LeaveWindow(); }, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LifecycleEventsTest, PauseResumeAndFocusReachActiveComponentsOncePerChange) {
  auto& inactive = scene.CreateObject("asleep").AddComponent<AppWatcher>();
  inactive.Owner().SetActive(false);
  NullWindow& w = Pointer();
  w.SendToBackground();
  w.SendToBackground();  // minimised while already in the background: no second pause
  Step();
  EXPECT_TRUE(engine.ApplicationPaused());
  w.ReturnToForeground();
  w.SetFocus(false);
  w.SetFocus(true);
  w.SetFocus(true);
  Step();
  EXPECT_EQ(watcher->heard, (std::vector<std::string>{"pause", "resume", "blur", "focus"}));
  EXPECT_TRUE(inactive.heard.empty());
  EXPECT_FALSE(engine.ApplicationPaused());
  EXPECT_TRUE(engine.ApplicationFocused());
}

TEST_F(LifecycleEventsTest, AFingerLeavingTheWindowKeepsItsDrag) {
  // Only a pressed mouse loses its press when it leaves: a finger keeps reporting at the edge.
  NullWindow& w = Pointer();
  w.PressAt({400, 400}, PointerSource::Touch);
  Step();
  w.MoveTo({600, 400});
  Step();
  w.LeaveWindow();
  w.MoveTo({900, 400});
  Step();
  w.Release();
  Step();
  EXPECT_EQ(piece->calls, (std::vector<std::string>{"down", "begin", "drag", "up", "end"}));
  EXPECT_EQ(slot->drops, 1);
}

}  // namespace
