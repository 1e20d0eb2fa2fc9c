/*
 * Checks the main menu's entry sequence, its tap lock and how it recovers after being hidden. The
 * fixture builds the menu while it is inactive, and each test starts the sequence by activating
 * it; the buttons answer only after onInitialLoadingFinished has also been called. A tap then runs
 * through the screen manager to the level screen, and the tests read the outcome from the sounds
 * started, the button transforms and the game chosen for the level tiles.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/time.h"
#include "engine/motion/animation_clip.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/audio/sounds_titles.h"
#include "game/shell/game_bus.h"
#include "game/shell/base/game_type.h"
#include "game/ui/button_anim.h"
#include "game/ui/level_item.h"
#include "game/ui/level_screen.h"
#include "game/ui/menu_animation.h"
#include "game/ui/screen_manager.h"
#include "tests/game/ui/screens_test.h"

namespace {

using engine::SceneObject;
using engine::Vec2;
using shell::GameBus;
using ui::MenuAnimation;

// The main menu as the game scene builds it: four 300 x 300 game buttons in a row with their white
// overlays, a title label, clouds, and the screen manager with an (empty) level screen.
class MenuAnimationTest : public ui_tests::ScreensTest {
 protected:
  MenuAnimationTest() : canvas(scene.CreateObject("Canvas")) {
    // Both flags are static and outlive the scene, so without this reset a test would inherit the
    // entry state of the one run before it.
    MenuAnimation::_isFirstEntering = true;
    MenuAnimation::_areButtonsEnabled = false;
    canvas.AddComponent<engine::Canvas>();
    SceneObject& levels = canvas.CreateChild("LevelScreen");
    levels.SetActive(false);
    auto& levelScreen = levels.AddComponent<ui::LevelScreen>();
    SceneObject& managerObject = scene.CreateObject("ScreenManager");
    screenManager = &managerObject.AddComponent<ui::ScreenManager>();
    screenManager->levelScreen = levelScreen;
    levelScreen.screenManager = screenManager;

    menu = &canvas.CreateChild("Menu");
    menu->Rect().Stretch();
    // The menu stays inactive while it is put together, because activating it starts the entry
    // sequence, which needs the button, title and cloud references assigned below.
    menu->SetActive(false);
    screenManager->menuScreen = menu;
    animation = &menu->AddComponent<MenuAnimation>();
    animation->menuScreen = menu;
    for (int i = 0; i < 4; ++i) {
      SceneObject& button = menu->CreateChild("Game" + std::to_string(i));
      button.Rect().anchorMin = button.Rect().anchorMax = {0, 0};
      button.Rect().anchoredPosition = ButtonCenter(i);
      button.Rect().sizeDelta = {300, 300};
      button.AddComponent<engine::Image>();
      button.AddComponent<engine::Button>();
      auto& feedback = button.AddComponent<ui::ButtonAnim>();
      SceneObject& white = button.CreateChild("White");
      white.Rect().Stretch();
      feedback.whiteImg = &white.AddComponent<engine::Image>();
      feedback.whiteImg->raycastTarget = false;
      // The overlay begins at the colour the feedback component rests at, so any alpha seen later
      // comes from a tap's flash.
      feedback.whiteImg->color = feedback.startColor;
      animation->_gameButtonList.push_back(button);
    }
    title = &menu->CreateChild("Title");
    title->AddComponent<engine::Label>().text = "Playroom";
    animation->_uiElementList.push_back(title);
    SceneObject& clouds = menu->CreateChild("Clouds");
    cloudsPlayer = &clouds.AddComponent<engine::ClipPlayer>();
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->length = 10;
    cloudsPlayer->clip = clip;
    animation->_cloudsAnimation = cloudsPlayer;
    Step();
  }

  // The buttons are anchored to the lower left corner, so these positions serve as tap points too.
  // The centres are 360, 760, 1160 and 1560, which leaves gaps of 100 between buttons 300 wide.
  static Vec2 ButtonCenter(int i) { return {360 + float(i) * 400, 540}; }
  SceneObject& Button(int i) { return *animation->_gameButtonList[std::size_t(i)]; }
  /// The first start of `title` at or after `from` seconds, or -1.
  double StartTime(const std::string& clip, double from = 0) const {
    for (auto& s : starts)
      if (s.clip == clip && s.time >= from) return s.time;
    return -1;
  }
  // Brings the menu to the state in which it takes taps. Activation alone is not enough: the
  // buttons stay dead until loading is reported as finished.
  void EnterMenu() {
    menu->SetActive(true);
    Step();
    animation->onInitialLoadingFinished();
  }

  SceneObject& canvas;
  SceneObject* menu = nullptr;
  SceneObject* title = nullptr;
  MenuAnimation* animation = nullptr;
  ui::ScreenManager* screenManager = nullptr;
  engine::ClipPlayer* cloudsPlayer = nullptr;
};

// The chord comes 0.1 s after activation and the music at 2.0 s, together with the wobble and the
// clouds. The waits add up to 0.05, 0.15, 1.95 and 2.05 s, so each start is checked just before
// and just after it is due.
TEST_F(MenuAnimationTest, TheFirstEntryPlaysTheChordThenMusicWobbleAndClouds) {
  const double t0 = engine::Time::GameTime();
  menu->SetActive(true);
  RunFor(0.05);
  EXPECT_EQ(Count("FinalSound"), 0);
  RunFor(0.1);
  EXPECT_NEAR(StartTime("FinalSound"), t0 + 0.1, 0.02);
  RunFor(1.8);
  EXPECT_EQ(Count("MenuBG"), 0);
  EXPECT_FALSE(cloudsPlayer->IsPlaying());
  EXPECT_EQ(Button(0).Rect().localEulerAngles.z, 0) << "no wobble before the music";
  RunFor(0.1);
  ASSERT_EQ(Count("MenuBG"), 1);
  EXPECT_NEAR(StartTime("MenuBG"), t0 + 2.0, 0.02);
  EXPECT_FLOAT_EQ(music->Volume(), 0.7f);
  EXPECT_TRUE(cloudsPlayer->IsPlaying());
  RunFor(1);
  EXPECT_GT(Button(0).Rect().localEulerAngles.z, 1) << "even buttons lean one way";
  EXPECT_LT(Button(1).Rect().localEulerAngles.z, -1) << "odd buttons the other";
  EXPECT_GT(Button(2).Rect().localEulerAngles.z, 1);

  // A second entry does not replay the chord.
  menu->SetActive(false);
  // The wait that follows is far longer than the chord's delay of 0.1 s, so a replay would have
  // been counted by the end of it.
  menu->SetActive(true);
  RunFor(2.5);
  EXPECT_EQ(Count("FinalSound"), 1);
}

// Activates the menu by hand instead of through EnterMenu, so loading is never reported. Three
// seconds would be enough for a tap that got through to open the levels.
TEST_F(MenuAnimationTest, TapsDoNothingBeforeLoadingHasFinished) {
  menu->SetActive(true);
  Step();
  Tap(ButtonCenter(0));
  RunFor(3);
  EXPECT_EQ(Count("MenuBtnClick"), 0);
  EXPECT_TRUE(menu->ActiveSelf());
  EXPECT_FLOAT_EQ(Button(0).Rect().localScale.x, 1) << "no pulse either";
}

TEST_F(MenuAnimationTest, OneTapLocksTheButtonsUntilTheMenuIsBackAndLoaded) {
  EnterMenu();
  RunFor(2.5);
  Tap(ButtonCenter(0));
  EXPECT_EQ(Count("MenuBtnClick"), 1);
  RunFor(0.3);
  EXPECT_GT(Button(0).Rect().localScale.x, 1.01f) << "the pulse";
  EXPECT_GT(Button(0).GetComponent<ui::ButtonAnim>()->whiteImg->color.a, 0.05f) << "the overlay flash";
  // The angle is noted shortly after the tap and compared 1.5 s later. Since the wobble changes it
  // all the time, an equal value shows that the button has been held still.
  const float leaning = Button(0).Rect().localEulerAngles.z;
  Tap(ButtonCenter(1));
  RunFor(1.5);
  EXPECT_EQ(Count("MenuBtnClick"), 1) << "locked after the first tap";
  EXPECT_FLOAT_EQ(Button(0).Rect().localEulerAngles.z, leaning) << "the tapped button stopped wobbling";
  // By now 2.8 s have passed since the tap, enough for the delayed opening to hide the menu and
  // set the game for the tiles.
  RunFor(1);
  EXPECT_FALSE(menu->ActiveSelf()) << "HideMenu";
  EXPECT_EQ(ui::LevelItem::GameType, shell::PutIn) << "button 0 opens the put-in levels";
  EXPECT_EQ(Button(0).GetComponent<ui::ButtonAnim>()->whiteImg->color.a, 0) << "disabling resets the overlay";

  // Coming back through the screen manager is what unlocks the buttons; the tap below is accepted
  // without another call to onInitialLoadingFinished.
  screenManager->ShowMainScreen(true);
  Step();
  EXPECT_TRUE(menu->ActiveSelf());
  Tap(ButtonCenter(1));
  RunFor(2.5);
  EXPECT_EQ(ui::LevelItem::GameType, shell::Merge) << "MenuLoaded enabled the buttons; button 1 opens Mixup";
}

TEST_F(MenuAnimationTest, ReturningRestoresEveryElementBeforeTheWobbleRestarts) {
  EnterMenu();
  RunFor(3);
  // Puts a button and the title into a half-faded, shrunken and tilted state, as if an animation
  // had been cut short. One draws with an Image and the other with a Label, so the reset has to
  // handle both kinds.
  for (auto* element : {&Button(2), title}) MenuAnimation::SetElementVisualProps(*element, 0.3f, 0.5f, 20);
  EXPECT_FLOAT_EQ(title->GetComponent<engine::Label>()->color.a, 0.3f);
  GameBus::HideMenu.Invoke();
  EXPECT_FALSE(menu->ActiveSelf());
  // The checks follow with no frame in between, so the restoring must happen during activation. If
  // it came later, the wobble would start from the tilted angle.
  menu->SetActive(true);
  for (auto* element : {&Button(2), title}) {
    EXPECT_FLOAT_EQ(element->Rect().localScale.x, 1) << element->Name();
    EXPECT_FLOAT_EQ(element->Rect().localEulerAngles.z, 0) << element->Name();
  }
  EXPECT_FLOAT_EQ(title->GetComponent<engine::Label>()->color.a, 1);
  EXPECT_FLOAT_EQ(Button(2).GetComponent<engine::Image>()->color.a, 1);
  RunFor(1);
  EXPECT_GT(Button(2).Rect().localEulerAngles.z, 1) << "the wobble restarted";
}

TEST_F(MenuAnimationTest, TheParentalZoneButtonIsOffWhileAGameIsShown) {
  auto& parents = menu->CreateChild("Parents").AddComponent<engine::Button>();
  animation->parentalZoneButton = parents;
  EnterMenu();
  GameBus::StartGameEvent.Invoke();
  EXPECT_FALSE(parents.interactable);
  GameBus::LeaveGameEvent.Invoke(false);
  EXPECT_TRUE(parents.interactable);
}

// Indices outside 0 to 3 give 0, which is none of the four games. Both ends are tried, with 4 and
// -1.
TEST(MenuButtonsTest, ButtonsMapToGames) {
  const std::pair<int, int> cases[] = {{0, shell::PutIn}, {1, shell::Merge}, {2, shell::Jigsaw}, {3, shell::Painting},
                                       {4, 0}, {-1, 0}};
  for (auto [button, game] : cases) EXPECT_EQ(MenuAnimation::GetGameIndexByButtonIndex(button), game) << button;
}

}  // namespace
