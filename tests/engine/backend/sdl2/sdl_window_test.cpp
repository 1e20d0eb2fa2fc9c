// SDL's events as the game sees them: pushed into SDL's queue under the dummy video driver and read
// back through SdlWindow, so what the system reports about fingers, the mouse, focus and the app's
// life turns into the window contract's events; and the letterbox a narrow window draws the game in.
#include "engine/backend/sdl2/sdl_window.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/backend/sdl2/sdl_render_device.h"

namespace {

using engine::InputEvent;
using engine::InputEventType;

class SdlWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* w = SDL_CreateWindow("test", 0, 0, 400, 200, SDL_WINDOW_HIDDEN);
    ASSERT_NE(w, nullptr) << SDL_GetError();
    id = SDL_GetWindowID(w);
    window = std::make_unique<engine::sdl::SdlWindow>(w, 0, 0);  // quits the video subsystem when done
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }

  void Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    e.tfinger.windowID = id;
    SDL_PushEvent(&e);
  }
  void Mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.windowID = id;
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.windowID = id;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x;
      e.button.y = y;
    }
    SDL_PushEvent(&e);
  }
  void Window(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = id;
    e.window.event = event;
    SDL_PushEvent(&e);
  }
  void App(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    SDL_PushEvent(&e);
  }
  /// The events read since the last call, as short names ("down", "cancel", "pause"...).
  std::vector<std::string> Poll() {
    std::vector<InputEvent> events;
    window->PollEvents(events);
    std::vector<std::string> names;
    for (const InputEvent& e : events) {
      switch (e.type) {
        case InputEventType::PointerDown: names.push_back("down"); break;
        case InputEventType::PointerMove: names.push_back("move"); break;
        case InputEventType::PointerUp: names.push_back("up"); break;
        case InputEventType::PointerCancel: names.push_back("cancel"); break;
        case InputEventType::Pause: names.push_back("pause"); break;
        case InputEventType::Resume: names.push_back("resume"); break;
        case InputEventType::FocusLost: names.push_back("blur"); break;
        case InputEventType::FocusGained: names.push_back("focus"); break;
        default: names.push_back("other"); break;
      }
      last.push_back(e);
    }
    return names;
  }
  using Names = std::vector<std::string>;

  Uint32 id = 0;
  std::unique_ptr<engine::sdl::SdlWindow> window;
  std::vector<InputEvent> last;
};

TEST_F(SdlWindowTest, AFingerHeldWhenFocusGoesIsCancelledAndItsLateReleaseIgnored) {
  Finger(SDL_FINGERDOWN, 7, 0.25f, 0.5f);
  Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f);
  Window(SDL_WINDOWEVENT_FOCUS_LOST);
  Finger(SDL_FINGERMOTION, 7, 0.6f, 0.5f);
  Finger(SDL_FINGERUP, 7, 0.6f, 0.5f);
  Window(SDL_WINDOWEVENT_FOCUS_GAINED);
  EXPECT_EQ(Poll(), (Names{"down", "move", "cancel", "blur", "focus"}));
  const InputEvent& cancel = last[2];
  EXPECT_EQ(cancel.source, engine::PointerSource::Touch);
  EXPECT_EQ(cancel.finger, 7);
  EXPECT_FLOAT_EQ(cancel.position.x, 200) << "where the finger was last seen, in window pixels";
  EXPECT_FLOAT_EQ(cancel.position.y, 100);
}

TEST_F(SdlWindowTest, TheMouseLeavingWhilePressedCancelsAndAReleaseLaterIsDropped) {
  Mouse(SDL_MOUSEMOTION, 10, 10);
  Window(SDL_WINDOWEVENT_LEAVE);  // not pressed: nothing to cancel
  Mouse(SDL_MOUSEBUTTONDOWN, 20, 20);
  Window(SDL_WINDOWEVENT_LEAVE);
  Mouse(SDL_MOUSEBUTTONUP, 500, 20);
  Mouse(SDL_MOUSEBUTTONDOWN, 30, 30);
  Mouse(SDL_MOUSEBUTTONUP, 30, 30);
  EXPECT_EQ(Poll(), (Names{"move", "down", "cancel", "down", "up"}));
}

TEST_F(SdlWindowTest, BackgroundAndMinimiseArePauseAndResumeReportedOnceEach) {
  Finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f);
  App(SDL_APP_WILLENTERBACKGROUND);
  Window(SDL_WINDOWEVENT_MINIMIZED);  // both come when a phone app is sent away
  App(SDL_APP_DIDENTERFOREGROUND);
  Window(SDL_WINDOWEVENT_RESTORED);
  Window(SDL_WINDOWEVENT_MINIMIZED);
  Window(SDL_WINDOWEVENT_RESTORED);
  EXPECT_EQ(Poll(), (Names{"down", "cancel", "pause", "resume", "pause", "resume"}));
}

}  // namespace

namespace {

// A window with SDL's software renderer, as OpenWindow makes it, under the dummy video driver.
struct DrawnWindow {
  DrawnWindow(int w, int h) {
    EXPECT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    sdl = SDL_CreateWindow("letterbox", 0, 0, w, h, SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
    window = std::make_unique<engine::sdl::SdlWindow>(sdl, 0, 0);
    device = std::make_unique<engine::sdl::SdlRenderDevice>(SDL_CreateRenderer(sdl, -1, SDL_RENDERER_SOFTWARE),
                                                            nullptr, "test");
    Follow();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  ~DrawnWindow() { device.reset(); }  // the renderer goes before its window
  /// What the UI system does every frame: the picture is drawn at the window's game area.
  void Follow() {
    const engine::Vec2 size = window->Size();
    device->SetOutputSize(int(size.x), int(size.y));
  }
  /// Where a finger at (x, y) of the window (fractions, y down) lands in the picture.
  engine::Vec2 FingerAt(float x, float y) {
    SDL_Event e{};
    e.type = SDL_FINGERDOWN;
    e.tfinger.x = x;
    e.tfinger.y = y;
    SDL_PushEvent(&e);
    std::vector<InputEvent> events;
    window->PollEvents(events);
    EXPECT_EQ(events.size(), 1u);
    SDL_Event up = e;
    up.type = SDL_FINGERUP;
    SDL_PushEvent(&up);
    std::vector<InputEvent> ignored;
    window->PollEvents(ignored);
    return events.empty() ? engine::Vec2{-1, -1} : events[0].position;
  }
  SDL_Window* sdl = nullptr;
  std::unique_ptr<engine::sdl::SdlWindow> window;
  std::unique_ptr<engine::sdl::SdlRenderDevice> device;
};

TEST(SdlWindowLetterbox, APortraitOrNarrowWindowShowsTheLargestLandscapeAreaAndMapsFingersIntoIt) {
  struct Case {
    int w, h;
    engine::Vec2 picture;
  } cases[] = {{600, 900, {600, 450}}, {800, 700, {800, 600}}, {400, 300, {400, 300}}, {1280, 720, {1280, 720}},
               {2560, 1080, {2560, 1080}}};
  for (const Case& c : cases) {
    DrawnWindow win(c.w, c.h);
    EXPECT_EQ(win.window->Size(), c.picture) << c.w << "x" << c.h;
    EXPECT_EQ(win.device->OutputSize(), c.picture) << c.w << "x" << c.h;
    const engine::Vec2 centre = win.FingerAt(0.5f, 0.5f);
    EXPECT_NEAR(centre.x, c.picture.x / 2, 1) << c.w << "x" << c.h;
    EXPECT_NEAR(centre.y, c.picture.y / 2, 1) << c.w << "x" << c.h;
    // The picture's top edge sits where the bar above it ends; a finger on the bar is not inside it.
    const float bar = (float(c.h) - c.picture.y) / 2;
    EXPECT_NEAR(win.FingerAt(0.5f, bar / float(c.h)).y, c.picture.y, 1) << c.w << "x" << c.h;
    if (bar > 0) {
      EXPECT_GE(win.FingerAt(0.5f, bar / 2 / float(c.h)).y, c.picture.y - 1) << c.w << "x" << c.h;
    }
  }
}

TEST(SdlWindowLetterbox, AResizedWindowReportsItsNewAreaAndTheBarsAreBlack) {
  DrawnWindow win(1280, 720);
  SDL_SetWindowSize(win.sdl, 720, 1280);  // a live resize to portrait
  EXPECT_EQ(win.window->Size(), (engine::Vec2{720, 540}));
  win.Follow();
  EXPECT_EQ(win.device->OutputSize(), (engine::Vec2{720, 540}));
  win.device->Begin({1, 1, 1, 1});
  win.device->Present();
  auto picture = win.device->ReadPixels();
  ASSERT_EQ(picture->Width(), 720) << "a screenshot holds the picture, not the bars";
  ASSERT_EQ(picture->Height(), 540);
  EXPECT_EQ(picture->GetPixel(360, 270), (engine::Color32{255, 255, 255, 255}));
  SDL_SetWindowSize(win.sdl, 1600, 900);
  EXPECT_EQ(win.window->Size(), (engine::Vec2{1600, 900})) << "wide again: the whole window";
}

TEST_F(SdlWindowTest, MadeUpPressesArriveAfterRealEventsAndEndWithTheFocus) {
  Mouse(SDL_MOUSEMOTION, 10, 10);
  window->Queue({.type = InputEventType::PointerDown, .position = {50, 60}, .source = engine::PointerSource::Touch});
  window->Queue({.type = InputEventType::Back});
  EXPECT_EQ(Poll(), (Names{"move", "down", "other"}));
  EXPECT_EQ(last[1].position, (engine::Vec2{50, 60})) << "made-up positions are picture pixels already";
  Window(SDL_WINDOWEVENT_FOCUS_LOST);
  window->Queue({.type = InputEventType::PointerUp, .position = {50, 60}, .source = engine::PointerSource::Touch});
  EXPECT_EQ(Poll(), (Names{"cancel", "blur"})) << "the demo's finger is cancelled like a real one";
}

}  // namespace
