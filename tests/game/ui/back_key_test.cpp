// The device's back key presses the back control of the screen in front, and nothing where no screen
// on view has one.
#include "game/ui/back_key.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_system.h"
#include "game/ui/back_control.h"
#include "tests/support/engine_fixture.h"

namespace {

// Every test starts with one BackKey component in the scene and adds screens whose back buttons
// write their names down when clicked.
class BackKeyTest : public testing_support::EngineFixture {
 protected:
  BackKeyTest() { scene.CreateObject("Managers").AddComponent<ui::BackKey>(); }

  engine::Button& BackButton(engine::SceneObject& screen, std::string name) {
    engine::SceneObject& o = screen.CreateChild(name);
    o.AddComponent<engine::Image>();
    auto& button = o.AddComponent<engine::Button>();
    o.AddComponent<ui::BackControl>();
    // The name is captured by value, since the parameter is gone by the time the button is
    // clicked.
    button.onClick.AddListener(o, [this, name] { clicked.push_back(name); });
    return button;
  }
  // Raises the event that stands for the device's key, then runs a frame so that the press has
  // taken effect before the test looks.
  void PressBack() {
    engine::UiSystem::Get().BackPressed.Invoke();
    Step();
  }

  // Grows over the whole test and is not cleared between presses, so each expectation lists all
  // clicks so far, in order.
  std::vector<std::string> clicked;
};

TEST_F(BackKeyTest, TheFrontScreensBackControlIsPressedAndHiddenOrDisabledOnesAreNot) {
  // The order of creation matters: the screen created last is the one expected in front.
  engine::SceneObject& levels = scene.CreateObject("LevelScreen");
  engine::SceneObject& game = scene.CreateObject("GameView");
  engine::SceneObject& window = scene.CreateObject("Window");
  BackButton(levels, "LevelsBack");
  BackButton(game, "GameBack");
  BackButton(window, "WindowClose");
  Step();

  PressBack();
  EXPECT_EQ(clicked, (std::vector<std::string>{"WindowClose"})) << "the window in front closes first";
  window.SetActive(false);
  PressBack();
  game.SetActive(false);
  PressBack();
  EXPECT_EQ(clicked, (std::vector<std::string>{"WindowClose", "GameBack", "LevelsBack"}));

  // This is the last screen still active, so a press that ignored the flag would add a fourth
  // click.
  levels.GetComponentInChildren<engine::Button>()->interactable = false;  // a screen mid-animation
  PressBack();
  EXPECT_EQ(clicked.size(), 3u) << "a back control that cannot be tapped cannot be pressed by the key";
}

TEST_F(BackKeyTest, WithNoBackControlOnViewTheKeyDoesNothing) {
  engine::SceneObject& menu = scene.CreateObject("Menu");
  // An ordinary button without a BackControl must not be taken for a way back.
  menu.CreateChild("PlayButton").AddComponent<engine::Button>();
  Step();
  EXPECT_EQ(ui::BackKey::FrontBackControl(), nullptr);
  PressBack();
  EXPECT_TRUE(clicked.empty());
}

}  // namespace
