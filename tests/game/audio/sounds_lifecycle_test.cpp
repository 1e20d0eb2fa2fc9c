// The sound manager hears the application's pause and focus changes from the window: each one
// resets the effect sources, as a fade or a half-muted source must not survive a trip to the background.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/backend/null/null_window.h"
#include "game/audio/sounds_titles.h"
#include "tests/game/audio/sounds_test_fixture.h"

namespace {

struct LifecycleCase {
  const char* name;
  std::function<void(engine::NullWindow&)> before;  // the state the app is in first
  std::function<void(engine::NullWindow&)> send;
  friend void PrintTo(const LifecycleCase& c, std::ostream* os) { *os << c.name; }
};

class SoundsLifecycleTest : public audio_tests::SoundsUiTest, public ::testing::WithParamInterface<LifecycleCase> {};

TEST_P(SoundsLifecycleTest, EveryChangeUnmutesTheEffectSources) {
  GetParam().before(Pointer());
  Step();  // the manager starts
  auto source = manager->PlaySound(audio::SoundsTitles::Draw3, true, 1, true);
  ASSERT_TRUE(source);
  source->SetVolume(0.2f);
  source->SetMute(true);
  GetParam().send(Pointer());
  Step();
  EXPECT_FLOAT_EQ(source->Volume(), 1);
  EXPECT_FALSE(source->Mute());
}

INSTANTIATE_TEST_SUITE_P(
    Changes, SoundsLifecycleTest,
    ::testing::Values(LifecycleCase{"pause", [](engine::NullWindow&) {}, [](engine::NullWindow& w) { w.SendToBackground(); }},
                      LifecycleCase{"resume", [](engine::NullWindow& w) { w.SendToBackground(); },
                                    [](engine::NullWindow& w) { w.ReturnToForeground(); }},
                      LifecycleCase{"focus_lost", [](engine::NullWindow&) {}, [](engine::NullWindow& w) { w.SetFocus(false); }},
                      LifecycleCase{"focus_gained", [](engine::NullWindow& w) { w.SetFocus(false); },
                                    [](engine::NullWindow& w) { w.SetFocus(true); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
