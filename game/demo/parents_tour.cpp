/*
 * Walks the parental gate, the parents' page, the privacy text and the music toggle by tapping
 * scene objects found by path, then waiting for the window that should open or close. The helpers
 * share one string, stuck: they write it on failure and leave it alone on success, so Run tests it
 * after a tap or wait and ends at the first failure. The caller must therefore pass it in empty.
 * Fixed pauses let the screen settle before a screenshot or the next tap. Window state is read
 * from the scene, the mute setting from the save data and the link count from the URL opener.
 */
#include "game/demo/parents_tour.h"

#include "engine/audio/audio_system.h"
#include "engine/backend/null_url_opener.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/platform/application.h"
#include "game/save/save_manager.h"
#include "game/ui/parent_control_window.h"
#include "game/ui/parents_info_window.h"
#include "game/ui/privacy_policy_window.h"

namespace demo {
namespace {

constexpr const char* kTourMenu = "GameCanvas/GameBaseHolder/MenuScreen/SafeArea/";
constexpr const char* kTourWindows = "GameCanvas/MenuWindowManager/";

// A window object can exist while it is hidden, so finding one is not enough: it must also be
// active together with its parents. No object at all counts as closed.
template <class W>
bool TourWindowOpen() {
  const W* w = engine::Engine::Current().FindObjectOfType<W>();
  return w && w->Owner().ActiveInHierarchy();
}

/// Addresses the headless opener was given (none when another opener is installed).
std::size_t TourLinksOpened() {
  // The pointer form of the cast yields null for another kind of opener, and the count is then 0
  // both before and after the tour, so the final comparison holds trivially.
  auto* recorder = dynamic_cast<engine::NullUrlOpener*>(&engine::Application::CurrentUrlOpener());
  return recorder ? recorder->opened.size() : 0;
}

}  // namespace

// The condition and its description are taken by value, so the routine's frame owns them across
// the awaits; stuck is a reference and must outlive the wait. A condition that already holds
// returns without spending a frame.
engine::Routine ParentsTour::WaitFor(std::function<bool()> done, float seconds, std::string what, std::string& stuck) {
  const double until = engine::Time::GameTime() + seconds;
  while (!done()) {
    // Reached only after the condition has just failed, so a condition that turns true on the very
    // frame the deadline passes still counts as met.
    if (engine::Time::GameTime() > until) {
      stuck = std::move(what);
      co_return;
    }
    co_await engine::NextFrame();
  }
}

// The centre is worked out once, just before the tap, so an object still sliding in could be
// missed; this is why Run pauses after a window opens.
engine::Routine ParentsTour::TapObject(const std::string& path, std::string& stuck) {
  engine::SceneObject* o = engine::Engine::Current().Find(path);
  if (!o || !o->ActiveInHierarchy()) {
    stuck = "the object " + path;
    co_return;
  }
  co_await pointer_.Tap(DemoPointer::CenterOf(*o));
}

engine::Routine ParentsTour::Run(std::string& stuck) {
  // A baseline, because the opener may already hold addresses from before the tour; the end
  // compares against this number and not against zero.
  const std::size_t linksBefore = TourLinksOpened();
  // Declared before the listener's guard so that it is destroyed after it: the callback holds a
  // reference to this counter.
  int errorSounds = 0;
  // The listener counts into this routine's frame, so it goes when the routine ends, however it ends.
  struct ErrorSoundCount {
    engine::ListenerId id;
    ~ErrorSoundCount() { engine::AudioSystem::Get().SoundStarted.RemoveListener(id); }
  } counting{engine::AudioSystem::Get().SoundStarted.AddListener(owner_, [&errorSounds](const engine::SoundStart& s) {
    if (s.clip == "BannerIncorrect") ++errorSounds;
  })};
  const std::string gate = std::string(kTourWindows) + "ParentControlWindow/";
  const std::string info = std::string(kTourWindows) + "ParentsInfoWindow/";
  const std::string privacy = std::string(kTourWindows) + "PrivacyPolicyWindow/";

  // A wrong answer first: the gate closes with its error sound.
  engine::Log::Info("demo: the parents' button");
  co_await TapObject(std::string(kTourMenu) + "ParentsButton", stuck);
  if (!stuck.empty()) co_return;
  co_await WaitFor(TourWindowOpen<ui::ParentControlWindow>, 2, "the parental gate after the parents' button", stuck);
  if (!stuck.empty()) co_return;
  co_await engine::Wait(0.6f);
  shot_("parents-gate");
  auto* gateWindow = engine::Engine::Current().FindObjectOfType<ui::ParentControlWindow>();
  const auto& q = gateWindow->Current();
  // Picks the first answer unless that is the right one, then the second. With answers 7, 5, 9 and
  // 7 right, the index is 1; with 5 right, it is 0.
  const int wrong = q.answers[0] != gateWindow->rightAnswer ? 0 : 1;
  engine::Log::Info("demo: {} + {}, a wrong answer ({})", q.a, q.b, q.answers[std::size_t(wrong)]);
  // The answer objects are numbered from 1 and the array from 0, so index 1 is tapped as Answer2.
  co_await TapObject(gate + "Panel/Answer" + std::to_string(wrong + 1), stuck);
  if (!stuck.empty()) co_return;
  co_await WaitFor([] { return !TourWindowOpen<ui::ParentControlWindow>(); }, 3, "the gate to close after a wrong answer", stuck);
  if (!stuck.empty()) co_return;
  // Exactly one is demanded: silence fails, and so does a sound started twice. The counter is not
  // read again after this point.
  if (errorSounds != 1) {
    stuck = "the gate's error sound after a wrong answer";
    co_return;
  }
  // Text put in stuck names what was expected, not what was seen, so this one reads as the rule
  // that was broken.
  if (TourWindowOpen<ui::ParentsInfoWindow>()) {
    stuck = "the parents' window stays shut after a wrong answer";
    co_return;
  }
  co_await engine::Wait(0.5f);

  // Again, and the right answer: the parents' window.
  co_await TapObject(std::string(kTourMenu) + "ParentsButton", stuck);
  if (!stuck.empty()) co_return;
  co_await WaitFor(TourWindowOpen<ui::ParentControlWindow>, 2, "the parental gate the second time", stuck);
  if (!stuck.empty()) co_return;
  co_await engine::Wait(0.6f);
  // Looked up again, since the pointer from the first round was taken before the gate closed and
  // many frames have passed.
  gateWindow = engine::Engine::Current().FindObjectOfType<ui::ParentControlWindow>();
  int right = 0;
  for (std::size_t i = 0; i < 3; ++i)
    if (gateWindow->Current().answers[i] == gateWindow->rightAnswer) right = int(i);
  engine::Log::Info("demo: the right answer ({})", gateWindow->rightAnswer);
  co_await TapObject(gate + "Panel/Answer" + std::to_string(right + 1), stuck);
  if (!stuck.empty()) co_return;
  // This picture is taken before waiting for the parents' window, while the gate may still be
  // showing its reaction to the answer.
  co_await engine::Wait(0.3f);
  shot_("parents-gate-right");
  co_await WaitFor(TourWindowOpen<ui::ParentsInfoWindow>, 3, "the parents' window after the right answer", stuck);
  if (!stuck.empty()) co_return;
  co_await engine::Wait(0.8f);
  shot_("parents-window");

  // The privacy text: scrolled by a finger, then closed.
  co_await TapObject(info + "BaseHolder/SafeArea/Page/Content/PrivacyButton", stuck);
  if (!stuck.empty()) co_return;
  co_await WaitFor(TourWindowOpen<ui::PrivacyPolicyWindow>, 2, "the privacy text after its button", stuck);
  if (!stuck.empty()) co_return;
  co_await engine::Wait(0.6f);
  shot_("parents-privacy");
  if (engine::SceneObject* view = engine::Engine::Current().Find(privacy + "Panel/Scroll")) {
    const engine::Vec2 c = DemoPointer::CenterOf(*view);
    // Covers 300 pixels in 30 frames, centred on the view. A scroll view that is not found skips
    // the swipe and its picture without failing the tour.
    co_await pointer_.Swipe({c.x, c.y - 150}, {c.x, c.y + 150}, 30);
    co_await engine::Wait(1.5f);
    shot_("parents-privacy-scrolled");
  }
  co_await TapObject(privacy + "Panel/CloseButton", stuck);
  if (!stuck.empty()) co_return;
  // Both halves matter: the privacy text must be gone and the page beneath it still open,
  // otherwise closing one window could have closed both unnoticed.
  co_await WaitFor([] { return !TourWindowOpen<ui::PrivacyPolicyWindow>() && TourWindowOpen<ui::ParentsInfoWindow>(); }, 2,
                   "the parents' window after closing the privacy text", stuck);
  if (!stuck.empty()) co_return;
  co_await engine::Wait(0.5f);

  // The language choice at the foot of the page, brought up by a finger (nothing is chosen).
  if (engine::SceneObject* page = engine::Engine::Current().Find(info + "BaseHolder/SafeArea/Page")) {
    const engine::Vec2 c = DemoPointer::CenterOf(*page);
    co_await pointer_.Swipe({c.x, c.y - 250}, {c.x, c.y + 250}, 30);
    co_await engine::Wait(1.5f);
    shot_("parents-language");
  }

  // Back to the menu, and the music off and on again.
  co_await TapObject(info + "BaseHolder/SafeArea/CloseButton", stuck);
  if (!stuck.empty()) co_return;
  co_await WaitFor([] { return !TourWindowOpen<ui::ParentsInfoWindow>(); }, 2, "the menu after closing the parents' window", stuck);
  if (!stuck.empty()) co_return;
  co_await engine::Wait(0.5f);
  using save::SaveManager;
  // Off comes first, so the tour expects to start with the music on, and the second pass leaves
  // the setting as it was.
  for (bool off : {true, false}) {
    co_await TapObject(std::string(kTourMenu) + "MusicToggle", stuck);
    if (!stuck.empty()) co_return;
    co_await engine::Wait(0.5f);
    // The fallback handed over is the opposite of the expected value, so a setting that was never
    // saved cannot pass for the right one.
    if (SaveManager::GetBool(SaveManager::SaveKeys::MuteMusic, !off) != off) {
      stuck = off ? "the music to be switched off" : "the music to be switched on again";
      co_return;
    }
    if (off) shot_("menu-music-off");
  }
  shot_("menu-again");
  if (TourLinksOpened() != linksBefore) stuck = "no link to be opened (one was)";
}

}  // namespace demo
