/*
 * Checks the two ways the older menu can open: a first entry that reveals the buttons one by one,
 * and later entries that go straight to the idle state. The static _isFirstStart chooses between
 * them and is true once the first entry has been played. The fixture sets short delays and builds
 * the menu inactive, so that activating it in a test starts the clock.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/time.h"
#include "engine/motion/animation_clip.h"
#include "engine/motion/animator.h"
#include "engine/motion/animator_controller.h"
#include "engine/motion/clip_player.h"
#include "engine/ui/image.h"
#include "game/shell/game_bus.h"
#include "game/ui/old_menu_animation.h"
#include "tests/game/audio/sounds_test_fixture.h"

namespace {

using engine::SceneObject;
using ui::OldMenuAnimation;

// The button state machine the scene would author: one state per entry, the idle "Rotation".
constexpr std::string_view kButtonController = R"({
  "defaultState": "Hidden",
  "triggers": ["Rotation"],
  "states": [{"name": "Hidden"}, {"name": "MatchIcon"}, {"name": "MixupIcon"}, {"name": "JigsawIcon"},
             {"name": "DrawIcon"}, {"name": "Rotation"}]
})";

class OldMenuAnimationTest : public audio_tests::SoundsTest {
 protected:
  OldMenuAnimationTest() {
    // These statics survive from one test to the next. False here means that the first entry is
    // still to come, so a test of later entries has to set it to true itself.
    OldMenuAnimation::_isFirstStart = false;
    OldMenuAnimation::_isClouds = false;
    menu = &scene.CreateObject("Menu");
    menu->SetActive(false);
    animation = &menu->AddComponent<OldMenuAnimation>();
    animation->_startBgAnimationDelay = 0.5f;
    animation->_buttonsAppearingScaleDelay = 0.3f;
    animation->_settingsButtonsAppearingDelay = 0.4f;
    for (int i = 0; i < 4; ++i) {
      SceneObject& button = menu->CreateChild("Button" + std::to_string(i));
      animation->_buttonImages.push_back(button.AddComponent<engine::Image>());
      auto& animator = button.AddComponent<engine::Animator>();
      animator.SetController(engine::AnimatorController::Parse(kButtonController, "MenuButton"));
      // The animators begin switched off because the entry sequence turns them on one at a time;
      // the tests read each button's appearance from that.
      animator.SetEnabled(false);
      animation->_buttonsAnimators.push_back(animator);
    }
    settings = &menu->CreateChild("Settings");
    settings->AddComponent<engine::Image>();
    settings->SetActive(false);
    animation->_animationObjects.push_back(settings);
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->length = 10;
    clouds = &menu->CreateChild("Clouds").AddComponent<engine::ClipPlayer>();
    clouds->clip = clip;
    animation->_cloudsAnimation = clouds;
    blocker = &scene.CreateObject("Block");
    animation->blockPanel = blocker;
  }
  bool AnimatorOn(int i) { return animation->_buttonsAnimators[std::size_t(i)]->Enabled(); }
  std::string State(int i) { return animation->_buttonsAnimators[std::size_t(i)]->CurrentStateName(); }

  SceneObject* menu = nullptr;
  SceneObject* settings = nullptr;
  SceneObject* blocker = nullptr;
  engine::ClipPlayer* clouds = nullptr;
  OldMenuAnimation* animation = nullptr;
};

// Button i appears at 0.1 + 0.5 + i * 0.3 s, which gives 0.6, 0.9, 1.2 and 1.5 s, and the settings
// follow 0.4 s after the last, at 1.9 s. The checks fall at 0.55, 0.65, 0.95, 1.55 and 1.95 s,
// close to those moments.
TEST_F(OldMenuAnimationTest, TheFirstEntryShowsTheButtonsOneAfterAnother) {
  menu->SetActive(true);
  EXPECT_FALSE(animation->_buttonImages[0]->Enabled());
  EXPECT_EQ(settings->GetComponent<engine::Image>()->color.a, 0);
  RunFor(0.55);
  EXPECT_FALSE(AnimatorOn(0));
  RunFor(0.1);  // 0.1 s + the 0.5 s start delay
  EXPECT_TRUE(AnimatorOn(0));
  EXPECT_FALSE(AnimatorOn(1));
  RunFor(0.3);
  EXPECT_TRUE(AnimatorOn(1));
  RunFor(0.6);
  EXPECT_TRUE(AnimatorOn(3));
  EXPECT_EQ(State(0), "MatchIcon");
  EXPECT_EQ(State(1), "MixupIcon");
  EXPECT_EQ(State(2), "JigsawIcon");
  EXPECT_EQ(State(3), "DrawIcon");
  EXPECT_FALSE(settings->ActiveSelf());
  RunFor(0.4);
  EXPECT_TRUE(settings->ActiveSelf());
  // The whole list is compared, so this also shows that the menu music has not started by the end
  // of the reveal.
  EXPECT_EQ(Started(), std::vector<std::string>{"FinalSound"});
  EXPECT_TRUE(OldMenuAnimation::_isFirstStart);
}

TEST_F(OldMenuAnimationTest, LaterEntriesGoStraightToTheIdleMenu) {
  OldMenuAnimation::_isFirstStart = true;
  menu->SetActive(true);
  Step();
  EXPECT_FALSE(blocker->ActiveSelf());
  EXPECT_EQ(Started(), std::vector<std::string>{"MenuBG"});
  EXPECT_TRUE(clouds->IsPlaying());
  EXPECT_TRUE(OldMenuAnimation::_isClouds);
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(AnimatorOn(i));
    EXPECT_EQ(State(i), "Rotation");
  }
  // The first return put the animators into Rotation directly, while this one sets the trigger. It
  // is read before any frame runs, so the animator has had no chance to use it up.
  menu->SetActive(false);
  menu->SetActive(true);
  EXPECT_TRUE(animation->_buttonsAnimators[0]->IsTriggerSet("Rotation")) << "the second return fires the trigger";
}

}  // namespace
