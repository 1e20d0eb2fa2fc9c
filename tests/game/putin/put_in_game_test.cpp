// The Put-in game as the scene builds it, played by a scripted finger: the turns, the put in mid-drag,
// the wrong-target wobble and its sounds, the completion and its alternation across levels, the
// manager's backgrounds and spacing rows, and a toddler's rough handling (tap storms, drags off the
// window, leaving during a landing).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/platform/screen.h"
#include "engine/ui/canvas.h"
#include "game/content/put_in_puzzle_level_data.h"
#include "game/flow/scene_controller.h"
#include "game/save/save_manager.h"
#include "game/scenes/putin_view.h"
#include "game/shell/config.h"
#include "game/shell/const.h"
#include "game/shell/device_controller.h"
#include "game/shell/game_bus.h"
#include "tests/game/audio/sounds_test_fixture.h"

namespace {

using putin::GameManager;
using putin::PutInBoard;
using putin::PutInTarget;
using scenes::PutInView;

// Builds the view with a scene controller beside it and drives it through the simulated pointer.
// Tests follow progress by the sounds started: "MatchemShow" marks an object being sent,
// "MatchemCorrect1" a put and "MatchemInCorrect" with a number a wrong target's reaction.
class PutInGameTest : public audio_tests::SoundsUiTest {
 protected:
  PutInGameTest() {
    flow::SceneController::currentGameIndex = shell::PutIn;
    flow::SceneController::currentLevel = 1;
    controller = &scene.CreateObject("SceneController").AddComponent<flow::SceneController>();
    controller->SetGameType(shell::PutIn);
    // Each completion is recorded as a game and level pair, so tests can check what was reported
    // as well as how often.
    controller->onLevelComplete.AddListener(*controller, [this](int game, int level) {
      reports.push_back({game, level});
    });
    scene.CreateObject("DeviceController").AddComponent<shell::DeviceController>();
  }
  // Hint::Instance is static and outlasts the fixture, so it is cleared before the next test
  // builds its own scene.
  ~PutInGameTest() override { puzzles::Hint::Instance.Reset(); }
  // The view is built here and not in the constructor so that PutInScreenShapeTest can choose the
  // device first.
  void SetUp() override { Build(); }

  void Build() {
    engine::SceneObject& canvas = scene.CreateObject("GameCanvas");
    canvas.AddComponent<engine::Canvas>();
    engine::SceneObject& gameView = canvas.CreateChild("PutInView");
    gameView.Rect().Stretch();
    viewObject = &gameView;
    // levelBg and backButton go in as null, yet tests later use view.backButton and the manager's
    // levelBg, so the builder has to supply both itself. onBack only counts: closing the view is
    // left to the test.
    view = scenes::BuildPutInView(gameView, {.levelBg = nullptr, .backButton = nullptr, .onBack = [this] { ++backs; }});
    Step(2);
  }

  // Matches the whole title, so "MatchemCorrect1" is not confused with a longer name. The count
  // runs from the start of the test or from the last starts.clear().
  int Count(std::string_view clip) const {
    auto titles = Started();
    return int(std::count(titles.begin(), titles.end(), std::string(clip)));
  }
  // Keeps the order in which the sounds started, which the rotation tests compare. rfind with
  // position 0 can match only at the beginning of the title.
  std::vector<std::string> StartedLike(std::string_view prefix) const {
    std::vector<std::string> out;
    for (auto& title : Started())
      if (title.rfind(prefix, 0) == 0) out.push_back(title);
    return out;
  }

  putin::PutInMoveObject& Object() const { return *view.moveObject; }
  engine::Vec2 ObjectPos() const { return Object().Rect().Position().xy(); }
  static engine::Vec2 PosOf(const PutInTarget& t) { return t.Rect().Position().xy(); }
  // Usable only once the board has drawn a turn, and it names another target after the next draw.
  // A test that looks at a target after its landing keeps the reference beforehand.
  PutInTarget& Own() const { return *view.board->CurrentTarget(); }
  // The targets other than the current one, nearest first.
  std::vector<PutInTarget*> Wrong() const {
    // Filled targets are not left out. The order is worked out from the present positions at each
    // call, so front() is the wrong target closest to the current one.
    std::vector<PutInTarget*> out;
    for (auto& t : view.targets)
      if (t.Get() != &Own()) out.push_back(t.Get());
    std::sort(out.begin(), out.end(), [&](PutInTarget* a, PutInTarget* b) {
      return Distance(PosOf(*a), PosOf(Own())) < Distance(PosOf(*b), PosOf(Own()));
    });
    return out;
  }
  static float Distance(engine::Vec2 a, engine::Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

  // Starts `level` and steps until the first object is up and takes touches.
  void StartAndWaitUp(int level = 1) {
    // The limit is generous: the third target lands more than 1.55 s in and the rise takes about
    // 1.2 s more. A failed ASSERT returns from this helper only, and the calling test runs on.
    view.manager->StartLevel(level);
    ASSERT_TRUE(StepUntil([&] { return Object().Touchable(); }, 6)) << "the first object never came up";
  }
  void WaitUp() {
    ASSERT_TRUE(StepUntil([&] { return Object().Touchable(); }, 6)) << "the next object never came up";
  }

  // The finger down on the object, then through `points`, `frames` steps a leg; it stays down.
  void Drag(std::vector<engine::Vec2> points, int frames = 12) {
    // The press goes to the object's present position, so a second Drag picks it up wherever the
    // last one left it.
    engine::Vec2 at = ObjectPos();
    Pointer().PressAt(at, engine::PointerSource::Touch);
    Step();
    for (engine::Vec2 to : points) {
      // Counting from 1 to `frames` makes the last step exactly the end point (frames / frames =
      // 1). A step follows each move so that the game sees every point between and not just the
      // last.
      for (int i = 1; i <= frames; ++i) {
        Pointer().MoveTo(engine::Vec2::Lerp(at, to, float(i) / float(frames)));
        Step();
      }
      // The next leg starts from the finger's position, not the object's; the two differ once the
      // object has snapped in or been held at the screen's edge.
      at = to;
    }
  }
  void Release() {
    Pointer().Release();
    Step(2);
  }
  // One turn by the finger: straight onto the object's own target, let go, wait for the landing.
  void PutOwn() {
    // Held by reference because Own() may already name the next turn's target by the time the
    // landing is over.
    PutInTarget& own = Own();
    Drag({PosOf(own)});
    Release();
    // The target counts as complete when the landing ends, some time after the object has snapped
    // in.
    ASSERT_TRUE(StepUntil([&] { return own.IsComplete(); }, 3));
  }
  void PlayLevel(int level = 1) {
    StartAndWaitUp(level);
    for (int turn = 0; turn < 3; ++turn) {
      // The wait comes before a put and never after one: no object rises after the third, so a
      // wait there would run into its time limit.
      if (turn > 0) WaitUp();
      PutOwn();
    }
  }

  flow::SceneController* controller = nullptr;
  engine::SceneObject* viewObject = nullptr;
  PutInView view;
  // Game and level of every completion report, in the order they came.
  std::vector<std::pair<int, int>> reports;
  // How often the back button's callback has run.
  int backs = 0;
};

TEST_F(PutInGameTest, ALevelDropsInThreeDimmedTargetsThenOneObjectCarryingOneOfTheirPictures) {
  view.manager->StartLevel(1);
  EXPECT_EQ(Count("MatchemHide"), 1);
  ASSERT_FALSE(starts.empty());
  EXPECT_EQ(music->Clip() ? music->Clip()->Name() : std::string(), "MatchemBG");
  auto config = shell::Config::Instance();
  ASSERT_TRUE(config);
  std::vector<const engine::Sprite*> pictures;
  for (auto& t : view.targets) {
    EXPECT_FALSE(t->IsComplete());
    EXPECT_EQ(t->image->color, config->InActiveColor());
    EXPECT_LT(config->InActiveColor().a, 1) << "an empty target is dimmed";
    pictures.push_back(t->Sprite().get());
  }
  // Sprites are compared by address. Sorting brings equal ones together, and std::unique then
  // returns the end only if no two neighbours are equal.
  std::sort(pictures.begin(), pictures.end());
  EXPECT_EQ(std::unique(pictures.begin(), pictures.end()), pictures.end()) << "three different pictures";
  EXPECT_EQ(Count("MatchemShow"), 0) << "no object before the third target has landed";
  ASSERT_TRUE(StepUntil([&] { return Count("MatchemShow") == 1; }, 3));
  // Read on the frame where the sound is first counted, so the measured rise can be off by a
  // frame; the 0.05 s tolerance allows for that.
  const double shown = engine::Time::GameTime();
  EXPECT_EQ(Object().image->sprite, Own().Sprite()) << "the object carries its own target's picture";
  ASSERT_TRUE(StepUntil([&] { return Object().Touchable(); }, 2));
  EXPECT_NEAR(engine::Time::GameTime() - shown, 1.2, 0.05) << "touchable when its rise ends";
  EXPECT_LT(Distance(ObjectPos(), view.moveObject->startPlace->Rect().Position().xy()), 1);
}

// A put needs both conditions at once, so each is tried without the other before the two are
// combined.
TEST_F(PutInGameTest, TheObjectGoesInOnlyOnItsOwnTargetAndOnlyWhileDragged) {
  StartAndWaitUp();
  // Onto each wrong target's centre: no put.
  for (PutInTarget* wrong : Wrong()) {
    Drag({PosOf(*wrong)});
    EXPECT_EQ(Count("MatchemCorrect1"), 0);
    Release();
  }
  // Carried there without a drag (a scene move): no put either.
  Object().Rect().SetPosition(Own().Rect().Position());
  // Gives the game several frames in which to put the object in by mistake while it rests on its
  // own target.
  Step(5);
  EXPECT_EQ(Count("MatchemCorrect1"), 0);
  EXPECT_FALSE(Own().IsComplete());
  // Dragged onto it: it snaps in while the finger is still down.
  PutInTarget& own = Own();
  // The object was just set on its target. Drag starts at the object's position, so without
  // sending it away the leg would run from that point to itself and show nothing about a drag.
  Object().PutOnStart();
  Drag({PosOf(own)});
  EXPECT_EQ(Count("MatchemCorrect1"), 1);
  EXPECT_FALSE(Object().isDrag);
  EXPECT_FALSE(Object().Touchable());
  EXPECT_LT(Distance(ObjectPos(), PosOf(own)), 0.5f);
  // The finger is still down here. Moving it 300 to the side shows that the snap ended the drag
  // and did not merely line the object up for one frame.
  Pointer().MoveTo(PosOf(own) + engine::Vec2{300, 0});
  Step(3);
  EXPECT_LT(Distance(ObjectPos(), PosOf(own)), 0.5f) << "it no longer follows the finger";
  Release();
  ASSERT_TRUE(StepUntil([&] { return own.IsComplete(); }, 2));
  // A filled target is drawn in plain white, so the tint that dims an empty one has to be gone.
  EXPECT_EQ(own.image->color, engine::Color::White());
  EXPECT_TRUE(own.image->Enabled());
}

TEST_F(PutInGameTest, LettingGoOutsideThePutRadiusLeavesTheObjectThereToBeGrabbedAgain) {
  StartAndWaitUp();
  const float s = view.board->ObjectWidth();
  // The put radius is taken as the object's width over sqrt(80). For a width of 100 that is about
  // 11.2, so the finger lets go about 17.2 above the centre, just outside.
  const engine::Vec2 near = PosOf(Own()) + engine::Vec2{0, s / std::sqrt(80.0f) + 6};
  Drag({near});
  Release();
  // Ten frames without a finger would show the object sliding home or being drawn in.
  Step(10);
  EXPECT_LT(Distance(ObjectPos(), near), 1) << "it stays where it was let go";
  EXPECT_FALSE(Own().IsComplete());
  EXPECT_TRUE(Object().Touchable());
  Drag({PosOf(Own())});
  EXPECT_EQ(Count("MatchemCorrect1"), 1);
  Release();
}

TEST_F(PutInGameTest, AWrongTargetReactsOncePerEntryWithOneWobbleAndOneSound) {
  StartAndWaitUp();
  // The wrong target nearest to the object's own one; the reference stays good because no turn
  // ends in this test.
  PutInTarget& wrong = *Wrong().front();
  const engine::Vec2 home = ObjectPos();
  Drag({PosOf(wrong)});
  EXPECT_TRUE(wrong.block);
  EXPECT_NE(wrong.Rect().localEulerAngles.z, 0) << "it wobbles";
  // Moving about over it: no second reaction.
  const engine::Vec2 over = PosOf(wrong);
  // The offsets reach 16 across and 8 up, small movements that stay over the target. `block` is
  // what keeps them from starting the wobble and sound again.
  for (int i = 0; i < 20; ++i) {
    Pointer().MoveTo(over + engine::Vec2{float(i % 5) * 4, float(i % 3) * 4});
    Step();
  }
  EXPECT_EQ(StartedLike("MatchemInCorrect"), std::vector<std::string>{"MatchemInCorrect1"});
  RunFor(0.5);
  EXPECT_NEAR(wrong.Rect().localEulerAngles.z, 0, 0.01) << "the wobble settles upright";
  // Away and back again: a new reaction.
  for (int i = 1; i <= 12; ++i) {
    // The finger was never lifted, so what clears `block` is the object moving out of range and
    // not a release.
    Pointer().MoveTo(engine::Vec2::Lerp(over, home, float(i) / 12));
    Step();
  }
  EXPECT_FALSE(wrong.block);
  for (int i = 1; i <= 12; ++i) {
    Pointer().MoveTo(engine::Vec2::Lerp(home, over, float(i) / 12));
    Step();
  }
  // The second entry plays the next sound in the rotation, which also tells it apart from a repeat
  // of the first.
  EXPECT_EQ(StartedLike("MatchemInCorrect"), (std::vector<std::string>{"MatchemInCorrect1", "MatchemInCorrect2"}));
  Release();
}

// Calls CheckPos directly, with no finger, so each distance from the own target is exact.
TEST_F(PutInGameTest, WithinTheWrongRadiusOfItsOwnTargetNoTargetReacts) {
  StartAndWaitUp();
  PutInBoard& board = *view.board;
  const float s = board.ObjectWidth();
  const engine::Vec2 own = PosOf(Own());
  const engine::Vec2 wrong = PosOf(*Wrong().front());
  // Points just inside the own target's radius towards, and beyond, the nearest wrong target.
  const engine::Vec2 dir = (wrong - own) / Distance(wrong, own);
  // For an object 100 wide the radius is about 70.7, which puts the probes at about 14.1, 42.4 and
  // 70.0 from the own centre. Near the own target a wrong one must stay quiet even if it is in
  // range too.
  const float radius = s / std::sqrt(2.0f);
  for (float k : {0.2f, 0.6f, 0.99f}) {
    board.CheckPos(own + dir * (radius * k));
    board.CheckPos(own + dir * (radius * k) + engine::Vec2{0, 3});
  }
  EXPECT_TRUE(StartedLike("MatchemInCorrect").empty());
  for (auto& t : view.targets) EXPECT_FALSE(t->block);
  // The wrong target's centre is outside that radius on this screen: it does react there.
  ASSERT_GT(Distance(wrong, own), radius);
  board.CheckPos(wrong);
  EXPECT_EQ(StartedLike("MatchemInCorrect").size(), 1u);
}

TEST_F(PutInGameTest, TwoWrongTargetsInRangeReactOnSuccessiveMovesInListOrder) {
  // On a wide phone the row is tight enough that a point between two targets is in range of both.
  ASSERT_TRUE(engine::Screen::SimulateDevice("phone"));
  StartAndWaitUp();
  PutInBoard& board = *view.board;
  // The left slot is the object's own; the other two are wrong, in the board's current order.
  board.currentIndex =
      int(std::find(board.targets.begin(), board.targets.end(), view.targets[0]) - board.targets.begin());
  // These are indices into board.targets, whose order may differ from view.targets. They are
  // gathered in ascending order, the order in which the board is expected to react.
  std::vector<int> wrong;
  for (int i = 0; i < 3; ++i)
    if (i != board.currentIndex) wrong.push_back(i);
  const engine::Vec2 a = PosOf(*board.targets[std::size_t(wrong[0])]), b = PosOf(*board.targets[std::size_t(wrong[1])]);
  const engine::Vec2 mid = (a + b) * 0.5f;
  const float bound = board.ObjectWidth() / std::sqrt(2.0f);
  // The midpoint is equally far from both, so checking the distance to one of them covers the
  // other.
  ASSERT_LE(Distance(mid, a), bound) << "both wrong targets are in range of the point between them";
  ASSERT_GT(Distance(mid, PosOf(Own())), bound) << "and the own target is not";
  // One call gives one reaction. The first call blocks wrong[0], the second passes over it and
  // takes wrong[1], and the two after that find both blocked and change nothing.
  board.CheckPos(mid);
  EXPECT_EQ(board.nowOnItem, wrong[0]);
  EXPECT_TRUE(board.targets[std::size_t(wrong[0])]->block);
  EXPECT_FALSE(board.targets[std::size_t(wrong[1])]->block);
  board.CheckPos(mid);
  EXPECT_EQ(board.nowOnItem, wrong[1]);
  EXPECT_TRUE(board.targets[std::size_t(wrong[1])]->block);
  EXPECT_EQ(StartedLike("MatchemInCorrect"), (std::vector<std::string>{"MatchemInCorrect1", "MatchemInCorrect2"}));
  board.CheckPos(mid);
  board.CheckPos(mid);
  EXPECT_EQ(StartedLike("MatchemInCorrect").size(), 2u) << "both blocked while the object stays";
}

// The number belongs to all targets together. Slot 0 plays sound 1, slots 1 and 2 play 2 and 3,
// and slot 0 comes round to 1 again; with a count for each target its second reaction would be
// sound 2.
TEST_F(PutInGameTest, ErrorSoundsRotateOneTwoThreeOneAcrossTargetsAndLevels) {
  view.manager->StartLevel(1);
  const std::array<int, 4> order{0, 1, 2, 0};
  for (int slot : order) {
    PutInTarget& t = *view.targets[std::size_t(slot)];
    // Clears `block`, without which slot 0 would stay silent when its second turn comes.
    t.ResetAnim();
    t.WrongChoice();
    t.WrongChoice();  // blocked: no sound
  }
  EXPECT_EQ(StartedLike("MatchemInCorrect"), (std::vector<std::string>{"MatchemInCorrect1", "MatchemInCorrect2",
                                                                       "MatchemInCorrect3", "MatchemInCorrect1"}));
  // A blocked target still records where it was.
  PutInTarget& t = *view.targets[1];
  // The loop left this target blocked. The position still has to be recorded, so WrongChoice must
  // store it whether or not it goes on to react.
  t.Rect().SetPosition({400, 300, 0});
  t.WrongChoice();
  EXPECT_NEAR(t.startWrongPos.x, 400, 0.01f);
  EXPECT_NEAR(t.startWrongPos.y, 300, 0.01f);
}

TEST_F(PutInGameTest, EachTurnDrawsItsTargetUniformlyFromTheEmptyOnes) {
  view.manager->StartLevel(1);
  ASSERT_TRUE(StepUntil([&] { return Count("MatchemShow") == 1; }, 3));
  // Seeded after the first object has been sent, so the draws counted below begin from a known
  // state.
  engine::Random::InitState(1234);
  PutInBoard& board = *view.board;
  // Turns a target into its place in view.targets, the fixed order the expected shares are written
  // in. It relies on every target of the board being in that list.
  auto slotOf = [&](const PutInTarget* t) {
    return int(std::find_if(view.targets.begin(), view.targets.end(), [&](auto& r) { return r.Get() == t; }) -
               view.targets.begin());
  };
  struct Case {
    int filled;  // slot already filled, or -1
    std::array<double, 3> expected;
  };
  // With none filled each slot should get a third of the draws. With slot 1 filled the other two
  // share them equally and it gets none.
  const Case cases[] = {{-1, {1 / 3.0, 1 / 3.0, 1 / 3.0}}, {1, {0.5, 0, 0.5}}};
  // With 900 draws a share of 1/3 or 1/2 has a standard deviation of about 0.016, so the tolerance
  // of 0.06 is more than three and a half of them.
  constexpr int kDraws = 900;
  for (const Case& c : cases) {
    // Sets all three flags on every pass, so nothing carries over from the case before. For -1 no
    // index matches and all become empty.
    for (int i = 0; i < 3; ++i) view.targets[std::size_t(i)]->IsComplete(i == c.filled);
    std::array<int, 3> counts{};
    for (int i = 0; i < kDraws; ++i) {
      board.NewTurn();
      manager->Stop();  // each draw sends an object with its sound: keep the voices free
      ++counts[std::size_t(slotOf(board.CurrentTarget()))];
    }
    for (int i = 0; i < 3; ++i)
      EXPECT_NEAR(counts[std::size_t(i)] / double(kDraws), c.expected[std::size_t(i)], 0.06)
          << "slot " << i << " with slot " << c.filled << " filled";
  }
}

TEST_F(PutInGameTest, ThreePutsCompleteTheLevelOnceWithSaveCelebrationAndReport) {
  PlayLevel();
  EXPECT_EQ(Count("MatchemCorrect1"), 3);
  EXPECT_TRUE(StepUntil([&] { return view.board->completeLevelAnimator->ActiveSelf(); }, 0.2));
  // The save is already there while the report is still to come, so leaving during the celebration
  // does not lose the level.
  EXPECT_EQ(save::SaveManager::NumberOfCompletes(shell::PutIn, 1), 1);
  EXPECT_TRUE(view.backdrop->Owner().ActiveSelf());
  ASSERT_TRUE(StepUntil([&] { return Count("MatchemComplete1") == 1; }, 0.2));
  const double sound = engine::Time::GameTime();
  ASSERT_TRUE(StepUntil([&] { return !reports.empty(); }, 3));
  // The report follows the celebration sound by 2.2 s, which leaves the stars time to play.
  EXPECT_NEAR(engine::Time::GameTime() - sound, 2.2, 0.05);
  EXPECT_EQ(reports, (std::vector<std::pair<int, int>>{{shell::PutIn, 1}}));
  // The targets hop towards the board's centre and settle.
  RunFor(3);
  // Checked after three more seconds, when a second report from a late animation would have
  // arrived.
  EXPECT_EQ(reports.size(), 1u) << "reported once";
  EXPECT_FALSE(Object().image->Enabled()) << "no object after the last put";
}

TEST_F(PutInGameTest, CompletionAnimationAndSoundAlternateFromLevelToLevel) {
  // The end of a level, without the turns: every target filled, then the board's next turn.
  auto finish = [&](int level) {
    // Skips the dragging: with all targets marked filled, NewTurn finds no empty one to draw and
    // ends the level instead.
    view.manager->StartLevel(level);
    Step();
    for (auto& t : view.targets) t->IsComplete(true);
    view.board->NewTurn();
    RunFor(1);  // the stars are up; they make way for the level-complete window once the level is reported
  };
  struct Expect {
    bool first;
    const char* sound;
  };
  const Expect expected[] = {{true, "MatchemComplete1"}, {false, "MatchemComplete2"}, {true, "MatchemComplete1"}};
  int level = 1;
  for (const Expect& e : expected) {
    // Both animators are switched off first, so the one found active was started by this level and
    // not left on by the last.
    view.board->completeLevelAnimator->SetActive(false);
    view.board->completeLevelAnimator2->SetActive(false);
    starts.clear();
    // The level goes up as it is passed on, so the runs are levels 1, 2 and 3 and the messages
    // below name level - 1.
    finish(level++);
    EXPECT_EQ(view.board->completeLevelAnimator->ActiveSelf(), e.first) << "level " << level - 1;
    EXPECT_EQ(view.board->completeLevelAnimator2->ActiveSelf(), !e.first) << "level " << level - 1;
    EXPECT_EQ(StartedLike("MatchemComplete"), std::vector<std::string>{e.sound}) << "level " << level - 1;
    // With the second inside finish() this makes 2.5 s, longer than the 2.2 s from sound to
    // report, so each level is reported before the next starts.
    RunFor(1.5);
  }
  EXPECT_EQ(reports.size(), 3u);
}

TEST_F(PutInGameTest, TheBackgroundSwitchesOnlyWhenAnotherLevelStartsAndTheFirstIsTheSecondPicture) {
  GameManager& manager = *view.manager;
  ASSERT_EQ(manager.bgSprites.size(), 2u);
  ASSERT_TRUE(manager.bgSprites[0] && manager.bgSprites[1]);
  struct Case {
    int level;
    int background;
  };
  // The picture depends on the change and not on the level's number. The first start moves from
  // picture 0 to 1, level 5 again keeps it, level 6 goes to 0 and the return to 5 goes to 1.
  const Case cases[] = {{5, 1}, {5, 1}, {6, 0}, {5, 1}};
  for (const Case& c : cases) {
    manager.StartLevel(c.level);
    EXPECT_EQ(manager.levelBg->sprite, manager.bgSprites[std::size_t(c.background)]) << "level " << c.level;
  }
}

TEST_F(PutInGameTest, TheSpacingRowsFollowTheScreensAspectRatio) {
  struct Case {
    int width, height;
    float column, row;
  };
  // The ratios are 1.33, 1.35, 1.5, 1.79, 1.78 and 2.17. The three from 1.5 to 1.79 share one row
  // of spacing, while 1.33 and 1.35 differ although they are close.
  const Case cases[] = {{1440, 1080, 420, -50},  {1620, 1200, 370, -100}, {1800, 1200, 250, -150},
                        {2148, 1200, 250, -150}, {1920, 1080, 250, -150}, {2340, 1080, 130, -270}};
  for (const Case& c : cases) {
    engine::Screen::SetSize(c.width, c.height);
    view.manager->UpdateLayoutSpacingForCurrentResolution();
    EXPECT_EQ(view.manager->verticalLayoutGroup->spacing, c.column) << c.width << " x " << c.height;
    EXPECT_EQ(view.manager->topHorizontalLayoutGroup->spacing, c.row) << c.width << " x " << c.height;
  }
  // The screen size is global, so it is set to 1920 x 1080 again for the tests that follow.
  engine::Screen::SetSize(1920, 1080);
}

TEST_F(PutInGameTest, APressDuringTheRiseDoesNothingAndADragDuringTheWobbleStopsIt) {
  view.manager->StartLevel(1);
  ASSERT_TRUE(StepUntil([&] { return Count("MatchemShow") == 1; }, 3));
  // The rise lasts about 1.2 s, so at 0.7 s the object is visible and moving but does not take
  // touches yet.
  RunFor(0.7);  // rising
  const engine::Vec2 place = view.moveObject->startPlace->Rect().Position().xy();
  Pointer().PressAt(ObjectPos(), engine::PointerSource::Touch);
  Step();
  for (int i = 1; i <= 10; ++i) {
    // The finger moves 200 right and 200 down in ten steps, far enough that an object following it
    // would clearly leave its path.
    Pointer().MoveTo(place + engine::Vec2{float(i) * 20, -float(i) * 20});
    Step();
  }
  EXPECT_FALSE(Object().isDrag);
  EXPECT_TRUE(StartedLike("PiecePick").empty());
  Release();
  ASSERT_TRUE(StepUntil([&] { return Object().Touchable(); }, 1));
  EXPECT_LT(Distance(ObjectPos(), place), 1) << "the rise ends on its place";

  RunFor(0.3);  // the wobble and stretch play until about 2.2 s
  // Makes sure a wobble is under way; otherwise the zero angle after the press would prove
  // nothing.
  ASSERT_NE(Object().Rect().localEulerAngles.z, 0);
  Pointer().PressAt(ObjectPos(), engine::PointerSource::Touch);
  Step();
  EXPECT_EQ(Object().Rect().localEulerAngles.z, 0) << "the press stops the wobble at once";
  EXPECT_EQ(StartedLike("PiecePick").size(), 1u) << "and answers with the pick-up sound";
  Step(8);
  EXPECT_GT(Object().Rect().localScale.x, 1.05f) << "it lifts under the finger";
  ASSERT_TRUE(Object().shadow);
  EXPECT_TRUE(Object().shadow->Enabled()) << "with a soft shadow below it";
  EXPECT_LT(Object().shadow->Rect().Position().y, Object().Rect().Position().y);
  const engine::Vec2 to = place + engine::Vec2{-150, -60};
  for (int i = 1; i <= 10; ++i) {
    // The path starts at the object's place, where the press took hold, so the object should end
    // under the finger at `to`.
    Pointer().MoveTo(engine::Vec2::Lerp(place, to, float(i) / 10));
    Step();
  }
  EXPECT_LT(Distance(ObjectPos(), to), 1);
  EXPECT_EQ(Object().Rect().localEulerAngles.z, 0);
  // The shadow keeps 16 below the object, also while it is being moved.
  EXPECT_LT(Distance(Object().shadow->Rect().Position().xy(), ObjectPos() - engine::Vec2{0, 16}), 1)
      << "the shadow follows";
  Release();
  // Time for the lift to play back; the shadow is hidden again once the object has settled.
  RunFor(0.3);
  EXPECT_NEAR(Object().Rect().localScale.x, 1, 0.01) << "let go, it settles back";
  EXPECT_FALSE(Object().shadow->Enabled());
}

TEST_F(PutInGameTest, ATapStormDuringTheRiseLeavesOneObjectOnItsPlace) {
  view.manager->StartLevel(1);
  ASSERT_TRUE(StepUntil([&] { return Count("MatchemShow") == 1; }, 3));
  const engine::Vec2 place = view.moveObject->startPlace->Rect().Position().xy();
  // The remainders by 3 and by 4 together give twelve different offsets, so every tap hits a new
  // point, up to 60 right and 120 down from the object's place.
  for (int i = 0; i < 12; ++i) {
    Pointer().PressAt(place + engine::Vec2{float(i % 3) * 30, -float(i % 4) * 40}, engine::PointerSource::Touch);
    Step();
    Pointer().Release();
    Step();
  }
  ASSERT_TRUE(StepUntil([&] { return Object().Touchable(); }, 2));
  // Runs past the end of the rise, so a second object or a late jump set off by the taps would
  // show.
  RunFor(1.2);
  EXPECT_LT(Distance(ObjectPos(), place), 1);
  EXPECT_EQ(Count("MatchemShow"), 1) << "one object";
  EXPECT_EQ(Count("MatchemCorrect1"), 0);
  for (auto& t : view.targets) EXPECT_FALSE(t->IsComplete());
  // A full turn afterwards shows that the taps left neither the object nor the board stuck.
  PutOwn();
  WaitUp();
  EXPECT_EQ(Count("MatchemShow"), 2);
}

TEST_F(PutInGameTest, ADragOffTheWindowKeepsTheObjectOnScreenAndTheGameGoesOn) {
  StartAndWaitUp();
  // The first leg leaves by the lower left and the second by the top left. The finger goes on
  // beyond the window while the object has to stop at the border.
  Drag({{-400, -300}, {-900, 2500}});
  const engine::Rect safe = engine::Screen::SafeArea();
  const engine::Vec2 p = ObjectPos();
  EXPECT_GE(p.x, safe.x);
  EXPECT_LE(p.x, safe.x + safe.width);
  // The lower limit is the screen's edge at 0, while the other three sides are held to the safe
  // area.
  EXPECT_GE(p.y, 0);
  EXPECT_LE(p.y, safe.y + safe.height);
  Release();  // let go outside the window
  EXPECT_FALSE(Object().isDrag);
  Step(5);
  // The object stays at the border point where it was let go, so it can be grabbed there for the
  // turns below.
  EXPECT_LT(Distance(ObjectPos(), p), 1);
  PutOwn();
  WaitUp();
  PutOwn();
  WaitUp();
  PutOwn();
  ASSERT_TRUE(StepUntil([&] { return !reports.empty(); }, 4));
}

TEST_F(PutInGameTest, LeavingDuringTheLandingAndComingBackPlaysAFreshLevelCompletedOnce) {
  StartAndWaitUp();
  PutInTarget& own = Own();
  Drag({PosOf(own)});
  Release();
  // The object has snapped in but its landing is still playing; the ASSERT below confirms the
  // level is left in the middle of it.
  RunFor(0.4);  // landing
  ASSERT_FALSE(own.IsComplete());
  Tap(view.backButton->Owner());
  EXPECT_EQ(backs, 1);
  // Tapping back only raised the counter, so the test hides the view itself, as the game's flow
  // would.
  viewObject->SetActive(false);  // the flow closes the view
  RunFor(1);
  viewObject->SetActive(true);
  // Drops the abandoned visit's sounds, so the three counted below belong to the new level alone.
  starts.clear();
  PlayLevel(1);
  EXPECT_EQ(Count("MatchemShow"), 3) << "one object a turn, no leftover from the landing";
  for (auto& t : view.targets) {
    EXPECT_TRUE(t->IsComplete());
    EXPECT_TRUE(t->image->Enabled()) << "no target left hidden";
  }
  ASSERT_TRUE(StepUntil([&] { return !reports.empty(); }, 4));
  RunFor(3);
  EXPECT_EQ(reports.size(), 1u);
  // Only the finished visit is saved; the one left during the landing adds nothing.
  EXPECT_EQ(save::SaveManager::NumberOfCompletes(shell::PutIn, 1), 1);
}

TEST_F(PutInGameTest, LeavingDuringTheDropInLeavesNoHalfCountedTurnForTheNextVisit) {
  view.manager->StartLevel(1);
  RunFor(1.5);  // two of the three targets have landed
  // Confirms the view is left before the third landing, while no object has been sent.
  ASSERT_EQ(Count("MatchemShow"), 0);
  viewObject->SetActive(false);
  RunFor(1);
  viewObject->SetActive(true);
  const double started = engine::Time::GameTime();
  view.manager->StartLevel(2);
  ASSERT_TRUE(StepUntil([&] { return Count("MatchemShow") == 1; }, 3));
  // Landings counted before the view was left must not be added to the new ones. If two were
  // carried over, the first new landing would already make three and the object would come too
  // early.
  EXPECT_GT(engine::Time::GameTime() - started, 1.55) << "the object waits for the third landing";
  for (auto& t : view.targets) EXPECT_NEAR(t->Rect().localScale.x, 1, 1e-3f) << "every target has landed";
}

TEST_F(PutInGameTest, ALevelWithTwoPicturesSaysSoAndPlaysWithTwoTargets) {
  auto data = content::PutInPuzzleLevelData::Instance();
  ASSERT_TRUE(data);
  auto sprites = data->GetLevelData(1);
  ASSERT_GE(sprites.size(), 2u);
  sprites.resize(2);
  // Goes round the manager, so the board gets exactly these two pictures. The level number 7 need
  // not match them; it is what the log line must name.
  view.board->Initialize(sprites, 7);
  EXPECT_TRUE(log.Contains("put-in level 7 has 2 pictures for 3 targets"));
  int inPlay = 0;
  // The target without a picture is switched off, so it can be neither drawn for a turn nor waited
  // for at the end.
  for (auto& t : view.targets) inPlay += t->Owner().ActiveSelf() ? 1 : 0;
  EXPECT_EQ(inPlay, 2);
  ASSERT_TRUE(StepUntil([&] { return Object().Touchable(); }, 6));
  PutOwn();
  WaitUp();
  PutOwn();
  // Two puts finish this level, so completion depends on the targets in play and not on a fixed
  // three.
  ASSERT_TRUE(StepUntil([&] { return !reports.empty(); }, 4));
  EXPECT_EQ(reports.size(), 1u);
}

TEST_F(PutInGameTest, ALevelWithNoPicturesSaysSoAndGoesBackToTheLevelScreen) {
  std::vector<bool> leaves;
  // Records each request to leave; false stands for the level screen, true for the main one.
  shell::GameBus::LeaveGameEvent.AddListener(*controller, [&](bool toMain) { leaves.push_back(toMain); });
  view.board->Initialize({}, 9);
  EXPECT_TRUE(log.Contains("put-in level 9 has 0 pictures for 3 targets"));
  RunFor(1);
  // Comparing the whole list checks the destination and also that leaving was asked for just once.
  EXPECT_EQ(leaves, std::vector<bool>{false});
  EXPECT_EQ(Count("MatchemShow"), 0) << "no object without a picture";
  EXPECT_TRUE(reports.empty());
}

TEST_F(PutInGameTest, AnEmptyLandingCurveKeepsTheObjectFullSizeWithOneLogLine) {
  auto config = shell::Config::Instance();
  ASSERT_TRUE(config);
  // The configuration is shared through Instance(), so the authored curve is kept aside here and
  // put back on the last line of the test.
  const engine::Curve authored = config->putPuzzleCurve;
  config->putPuzzleCurve = engine::Curve{};
  StartAndWaitUp();
  Drag({PosOf(Own())});
  // Twenty frames into the landing the empty curve would be in use. Taken as a scale of 0 it would
  // make the object vanish, so the full target scale is expected instead.
  Step(20);
  EXPECT_NEAR(Object().Rect().localScale.x, shell::Const::TargetScale.x, 1e-4f);
  EXPECT_TRUE(log.Contains("putPuzzleCurve is empty"));
  Release();
  config->putPuzzleCurve = authored;
}

// The object's place and every target keep 40 units clear of the back button, and inside the safe area,
// on every device shape.
class PutInScreenShapeTest : public PutInGameTest, public ::testing::WithParamInterface<const char*> {
 protected:
  // The device has to be set before Build so that the view is laid out for its screen. "desktop"
  // is no simulated device and keeps the screen as it is.
  void SetUp() override {
    if (std::string(GetParam()) != "desktop") {
      ASSERT_TRUE(engine::Screen::SimulateDevice(GetParam()));
    }
    Build();
  }
};

TEST_P(PutInScreenShapeTest, TheObjectAndTargetsKeepClearOfTheBackButtonAndTheNotch) {
  view.manager->StartLevel(1);
  ASSERT_TRUE(StepUntil([&] { return Object().Touchable(); }, 6));
  // Screen pixels per layout unit. Boxes are measured in pixels, and dividing by this lets one
  // limit of 40 hold on every screen.
  const float f = scene.FindObjectOfType<engine::Canvas>()->ScaleFactor();
  // Corners 0 and 2 are opposite each other. Taking the minimum and the absolute difference gives
  // a proper box whichever of them is lower or further left.
  auto box = [](const engine::SceneObject& o) {
    auto c = o.Rect().WorldCorners();
    return engine::Rect{std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y), std::abs(c[2].x - c[0].x),
                        std::abs(c[2].y - c[0].y)};
  };
  // Gap in layout units between two boxes (0 when they touch or overlap).
  auto gap = [&](engine::Rect a, engine::Rect b) {
    // At most one of the two differences is positive, and both are negative where the boxes
    // overlap on this axis. Boxes 30 apart across and 40 apart in height are hypot(30, 40) = 50
    // pixels apart, or 25 units at a scale factor of 2.
    const float dx = std::max({0.0f, b.x - (a.x + a.width), a.x - (b.x + b.width)});
    const float dy = std::max({0.0f, b.y - (a.y + a.height), a.y - (b.y + b.height)});
    return std::hypot(dx, dy) / f;
  };
  const engine::Rect back = box(view.backButton->Owner());
  const engine::Rect safe = engine::Screen::SafeArea();
  std::vector<const engine::SceneObject*> parts{&Object().Owner()};
  // The plate hangs two levels above the target in the tree that the view's builder makes. If that
  // nesting changes, FindChild may give null, which the ASSERT_NE below reports.
  for (auto& t : view.targets) parts.push_back(t->Owner().Parent()->Parent()->FindChild("Plate"));
  for (const engine::SceneObject* part : parts) {
    ASSERT_NE(part, nullptr);
    const engine::Rect r = box(*part);
    // The pictures' rectangles include their transparent margin: judge the plate and the shown picture.
    EXPECT_GE(gap(r, back), 40) << part->Parent()->Name() << "/" << part->Name();
    // One pixel of slack on each side absorbs rounding in the layout.
    EXPECT_GE(r.x, safe.x - 1) << part->Name();
    EXPECT_LE(r.x + r.width, safe.x + safe.width + 1) << part->Name();
    EXPECT_GE(r.y, safe.y - 1) << part->Name();
    EXPECT_LE(r.y + r.height, safe.y + safe.height + 1) << part->Name();
  }
}

// Each name is handed to SimulateDevice, apart from "desktop", and every entry runs the whole
// layout check in a scene of its own.
INSTANTIATE_TEST_SUITE_P(Devices, PutInScreenShapeTest,
                         ::testing::Values("desktop", "phone", "tablet", "iPhoneX", "iPhoneXsMax", "Pixel3XL_LSL",
                                           "Pixel3XL_LSR"));

}  // namespace
