// The parents' corner in the real game, by touch alone: the demo's tour ends on the menu with the music
// flag stored and tagged and no link opened; a link button opens its address only after a passed gate.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/null_url_opener.h"
#include "engine/core/scene_object.h"
#include "engine/platform/application.h"
#include "engine/platform/prefs.h"
#include "game/demo/demo_player.h"
#include "game/save/save_manager.h"
#include "game/scenes/games_table.h"
#include "game/shell/const.h"
#include "game/ui/parent_control_window.h"
#include "game/ui/parents_info_window.h"
#include "tests/support/real_game_fixture.h"

namespace {

using save::SaveManager;

class ParentsTourTest : public testing_support::RealGameFixture {
 protected:
  ParentsTourTest() {
    engine::Application::UseUrlOpener(nullptr);
    scenes::RegisterDemoGames();
    StartGame();
  }
  ~ParentsTourTest() override { engine::Application::UseUrlOpener(nullptr); }

  static const std::vector<std::string>& Opened() {
    return dynamic_cast<engine::NullUrlOpener&>(engine::Application::CurrentUrlOpener()).opened;
  }
  int Played(const std::string& clip) const {
    return int(std::count_if(sounds.begin(), sounds.end(), [&](const engine::SoundStart& s) { return s.clip == clip; }));
  }
  engine::SceneObject& Object(const std::string& path) {
    engine::SceneObject* o = engine.Find(path);
    EXPECT_NE(o, nullptr) << path;
    return o ? *o : scene.CreateObject("missing");
  }
  template <class W>
  bool Open() const {
    const W* w = engine.FindObjectOfType<W>();
    return w && w->Owner().ActiveInHierarchy();
  }
  /// Taps the gate's right (or a wrong) answer and lets its animation end.
  void AnswerGate(bool right) {
    auto* gate = engine.FindObjectOfType<ui::ParentControlWindow>();
    ASSERT_NE(gate, nullptr);
    for (auto& b : gate->answerButtons)
      if ((b->Numeral() == gate->rightAnswer) == right) {
        Tap(b->Owner());
        break;
      }
    RunFor(1.5);
  }
};

TEST_F(ParentsTourTest, TheDemoTourEndsOnTheMenuWithTheMusicOnAndNoLinkOpened) {
  engine::SceneObject& o = engine.CreateScene("Demo").CreateObject("DemoPlayer");
  o.SetActive(false);
  auto& player = o.AddComponent<demo::DemoPlayer>();
  player.plan = "parents";
  player.window = &Pointer();
  o.SetActive(true);
  for (int i = 0; i < 60 * 60 && player.GetState() == demo::DemoPlayer::State::Running; ++i) Step();
  ASSERT_EQ(player.GetState(), demo::DemoPlayer::State::Done) << player.Where();
  EXPECT_EQ(Played("BannerIncorrect"), 1) << "one wrong answer";
  EXPECT_TRUE(Opened().empty());
  // The stored flag is there with its tag: read with either default, it is "not muted".
  EXPECT_FALSE(SaveManager::GetBool(SaveManager::SaveKeys::MuteMusic, true));
  EXPECT_TRUE(engine::Prefs::HasKey(std::string(SaveManager::TagKey("MuteMusic"))));
  EXPECT_FALSE(Open<ui::ParentsInfoWindow>());
}

TEST_F(ParentsTourTest, ALinkButtonOpensItsAddressOnlyAfterThePassedGate) {
  ASSERT_NE(WaitForMenu(), nullptr);
  const std::string menu = "GameCanvas/GameBaseHolder/MenuScreen/SafeArea/";
  const std::string page = "GameCanvas/MenuWindowManager/ParentsInfoWindow/BaseHolder/SafeArea/Page/Content/";
  Tap(Object(menu + "ParentsButton"));
  RunFor(0.5);
  ASSERT_TRUE(Open<ui::ParentControlWindow>());
  AnswerGate(true);
  ASSERT_TRUE(Open<ui::ParentsInfoWindow>());
  // The web site: a gate first, a wrong answer, nothing opened; again, the right answer, opened once.
  Tap(Object(page + "WebsiteButton"));
  RunFor(0.5);
  ASSERT_TRUE(Open<ui::ParentControlWindow>());
  AnswerGate(false);
  EXPECT_TRUE(Opened().empty());
  EXPECT_TRUE(Open<ui::ParentsInfoWindow>()) << "a wrong answer leaves the parents' page open";
  Tap(Object(page + "WebsiteButton"));
  RunFor(0.5);
  AnswerGate(true);
  EXPECT_EQ(Opened(), std::vector<std::string>{std::string(shell::Const::link)});
  // Saving with no paintings writes nothing and says so.
  auto* info = engine.FindObjectOfType<ui::ParentsInfoWindow>();
  info->exportDestination = engine::Application::PersistentDataPath() / "Pictures" / "Playroom";
  Tap(Object(page + "SavePaintingsButton"));
  EXPECT_TRUE(Object(page + "ExportNothing").ActiveSelf());
  EXPECT_FALSE(std::filesystem::exists(info->exportDestination));
}

}  // namespace
