// The parental gate: its sums and answers, one answer per question, its animations ending in a pass or
// a closed gate, listeners dropped on close, and links opened only after a pass.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <set>

#include "engine/core/random.h"
#include "game/shell/const.h"
#include "game/ui/gated_link.h"
#include "tests/game/ui/parents_fixture.h"

namespace {

using parents_tests::ParentsTest;
using ui::ParentControlWindow;

// Every drawn question follows the rules; the sums 3 + 3 and 9 + 9 are checked where they come up.
TEST(ParentControlQuestionTest, AnswersAreTheSumAndTwoNearDistinctWrongOnesInAnyOrder) {
  // Counts how often each ordered pair is drawn, so 3 + 4 and 4 + 3 are separate entries.
  std::map<std::pair<int, int>, int> sums;
  std::array<int, 3> rightOnButton{}, rightRank{};
  constexpr int kDraws = 6000;
  for (int seed = 1; seed <= kDraws; ++seed) {
    // A new seed for each draw makes a failure repeatable from the seed in its message.
    engine::Random::InitState(std::uint32_t(seed));
    const ParentControlWindow::Question q = ParentControlWindow::DrawQuestion();
    ASSERT_TRUE(q.a >= 3 && q.a <= 9 && q.b >= 3 && q.b <= 9) << "seed " << seed;
    ++sums[{q.a, q.b}];
    const int right = q.a + q.b;
    // Exactly one button may show the sum. With the check for three distinct numbers below, this
    // makes the other two wrong and different from each other.
    ASSERT_EQ(std::count(q.answers.begin(), q.answers.end(), right), 1) << "seed " << seed;
    std::set<int> distinct(q.answers.begin(), q.answers.end());
    ASSERT_EQ(distinct.size(), 3u) << "seed " << seed;
    for (int answer : q.answers) {
      ASSERT_GT(answer, 0);
      ASSERT_LE(std::abs(answer - right), ParentControlWindow::kWrongAnswerSpread) << "seed " << seed;
    }
    const auto at = std::find(q.answers.begin(), q.answers.end(), right) - q.answers.begin();
    ++rightOnButton[std::size_t(at)];
    // The rank is the number of answers smaller than the right one: 0 for the smallest, 2 for the
    // largest. With 5, 6 and 9 for 3 + 3, the rank is 1.
    ++rightRank[std::size_t(std::count_if(q.answers.begin(), q.answers.end(), [&](int x) { return x < right; }))];
    if (q.a == 3 && q.b == 3) {
      for (int answer : q.answers) EXPECT_TRUE(answer == 6 || (answer >= 2 && answer <= 10)) << answer;
    }
    if (q.a == 9 && q.b == 9) {
      for (int answer : q.answers) EXPECT_TRUE(answer == 18 || (answer >= 14 && answer <= 22)) << answer;
    }
  }
  // Seven values for each number give 7 x 7 = 49 pairs, and 6000 draws leave about 122 for each.
  EXPECT_EQ(sums.size(), 49u) << "every pair of 3 to 9 comes up";
  // The inner parentheses keep the macro from splitting at the comma in the braces. The size is
  // checked first because `operator[]` would add a missing pair.
  EXPECT_GT((sums[{3, 3}]), 0);
  EXPECT_GT((sums[{9, 9}]), 0);
  // Neither the button nor the size of the number gives the right answer away.
  for (int i = 0; i < 3; ++i) {
    // Each button and each rank should get about 2000 of the 6000 draws, give or take 300.
    EXPECT_NEAR(rightOnButton[std::size_t(i)], kDraws / 3, kDraws / 20) << "button " << i;
    EXPECT_NEAR(rightRank[std::size_t(i)], kDraws / 3, kDraws / 20) << "rank " << i;
  }
}

class ParentControlWindowTest : public ParentsTest {
 protected:
  // Shows the gate and adds a listener that counts its passes. Every call adds one, and `passes`
  // is not reset, so a test that opens the gate twice counts both rounds together.
  ParentControlWindow& OpenGate() {
    ParentControlWindow* gate = windows->ShowParentZone();
    EXPECT_NE(gate, nullptr);
    gate->OnComplete.AddListener(*holder, [this] { ++passes; });
    Step();
    return *gate;
  }
  int passes = 0;
};

TEST_F(ParentControlWindowTest, TheRightAnswerPassesOnceAndTheGateCloses) {
  ParentControlWindow& gate = OpenGate();
  EXPECT_EQ(gate.equitionText->text, fmt::format("{} + {} =", gate.Current().a, gate.Current().b));
  EXPECT_EQ(gate.resultText->color.a, 0) << "the answer is hidden until one is chosen";
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(gate.answerButtons[i]->text->text, std::to_string(gate.Current().answers[i]));
  // Forgets sounds recorded while the gate opened, so the list below holds only what the tap
  // caused.
  starts.clear();
  Tap(AnswerButton(gate, true));
  EXPECT_EQ(passes, 0) << "the pass comes at the end of the \"Correct\" animation";
  EXPECT_TRUE(gate.anim->IsInState("Correct"));
  // Long enough for the answer's animation to end, which is when the pass is reported and the gate
  // closes.
  RunFor(1.5);
  EXPECT_EQ(passes, 1);
  EXPECT_FALSE(gate.Owner().ActiveSelf());
  EXPECT_EQ(Started(), std::vector<std::string>{"MenuBtnClick"});
  // The chosen number is written with a leading space, to follow the "=" that ends the sum.
  EXPECT_EQ(gate.resultText->text, " " + std::to_string(gate.rightAnswer));
}

TEST_F(ParentControlWindowTest, AWrongAnswerSoundsTheErrorAndCloses) {
  ParentControlWindow& gate = OpenGate();
  starts.clear();
  Tap(AnswerButton(gate, false));
  EXPECT_TRUE(gate.anim->IsInState("Error"));
  RunFor(1.5);
  EXPECT_EQ(passes, 0);
  EXPECT_FALSE(gate.Owner().ActiveSelf());
  // The list is compared in order: the button's click first, then the error sound.
  EXPECT_EQ(Started(), (std::vector<std::string>{"MenuBtnClick", "BannerIncorrect"}));
  EXPECT_TRUE(windows->ActiveWindows().empty());
}

TEST_F(ParentControlWindowTest, OnlyTheFirstTapIsJudged) {
  ParentControlWindow& gate = OpenGate();
  Tap(AnswerButton(gate, false));
  Tap(AnswerButton(gate, true));  // too late: the wrong answer stands
  RunFor(1.5);
  EXPECT_EQ(passes, 0);
  // The same gate is shown again with a second listener. Had the first one survived the close, the
  // right answer below would count 2 passes, not 1.
  ParentControlWindow& again = OpenGate();
  Tap(AnswerButton(again, true));
  Tap(AnswerButton(again, false));
  RunFor(1.5);
  EXPECT_EQ(passes, 1) << "and a right first answer is not undone by a later tap";
}

TEST_F(ParentControlWindowTest, ClosingDropsTheListenersSoALaterPassTellsOnlyItsOwnOpener) {
  ParentControlWindow& gate = OpenGate();
  gate.Hide();
  EXPECT_FALSE(gate.Owner().ActiveSelf());
  // Raises the event by hand, as a pass would, to show that nobody is listening any more.
  gate.OnComplete.Invoke();
  EXPECT_EQ(passes, 0) << "closing the gate dropped its listeners";
  int second = 0;
  ParentControlWindow* again = windows->ShowParentZone();
  ASSERT_EQ(again, &gate) << "one gate, shown again";
  // Added directly and not through `OpenGate`, which would count this pass in `passes` and hide a
  // leftover listener.
  again->OnComplete.AddListener(*holder, [&] { ++second; });
  Step();
  Answer(*again, true);
  EXPECT_EQ(passes, 0) << "the first opener's request ended when the gate closed";
  EXPECT_EQ(second, 1);
}

TEST_F(ParentControlWindowTest, ALinkOpensOnlyAfterAPassedGate) {
  const std::string site(shell::Const::link);
  // True means that the gate was shown, not that the address was opened.
  ASSERT_TRUE(ui::GatedLink::Open(windows, site));
  Step();
  EXPECT_TRUE(Opened().empty()) << "asking is not opening";
  Answer(*Gate(), false);
  EXPECT_TRUE(Opened().empty()) << "a wrong answer opens nothing";
  RunFor(5);
  EXPECT_TRUE(Opened().empty()) << "and nothing later either";
  // Asked and abandoned (the gate closed another way), then asked for the store: only the store opens.
  ui::GatedLink::Open(windows, site);
  // Hiding the gate must drop the waiting request for the site. Otherwise the pass below would
  // open both addresses.
  Gate()->Hide();
  ui::GatedLink::Open(windows, shell::Const::StorePage());
  Step();
  Answer(*Gate(), true);
  EXPECT_EQ(Opened(), std::vector<std::string>{shell::Const::StorePage()});
  // A refused address stays closed even behind a passed gate.
  ui::GatedLink::Open(windows, "file:///etc/passwd");
  Step();
  Answer(*Gate(), true);
  // Still the one store page from before: the pass added nothing.
  EXPECT_EQ(Opened().size(), 1u);
  EXPECT_EQ(log.Count("Refusing to open the address \"file:///etc/passwd\"", engine::LogLevel::Error), 1);
  // With the window manager's object inactive no gate can be shown, and the request is turned down
  // at once.
  windows->Owner().SetActive(false);
  EXPECT_FALSE(ui::GatedLink::Open(windows, site)) << "no gate, no link";
}

}  // namespace
