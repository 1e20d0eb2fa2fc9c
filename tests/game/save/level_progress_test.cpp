// Level progress: one text of 104 digits per game, each counting a level's completions up to 9.
#include <gtest/gtest.h>

#include "engine/platform/prefs.h"
#include "game/save/save_manager.h"
#include "tests/game/save/save_test_fixture.h"

namespace {

using engine::Prefs;
using save::SaveManager;
using Keys = SaveManager::SaveKeys;

using LevelProgressTest = save_tests::SaveTest;

constexpr int kJigsaw = 3;

// Ten rounds for a digit that stops at nine: the tenth completion must leave '9' and not run on to
// the character after it.
TEST_F(LevelProgressTest, CompletionsCountUpToNineInTheLevelsDigit) {
  std::string expected = SaveManager::levelProgressDefault;
  for (int completions = 1; completions <= 10; ++completions) {
    SaveManager::SetLevelProgress(kJigsaw, 3);
    // Levels count from 1 and characters from 0, so level 3 is index 2. Round 4 writes '4'; round
    // 10 writes '9', as min(10, 9) is 9.
    expected[2] = char('0' + std::min(completions, 9));
    ASSERT_EQ(Prefs::GetString("_Game3Progress"), expected) << completions << " completions";
    EXPECT_EQ(SaveManager::NumberOfCompletes(kJigsaw, 3), std::min(completions, 9));
  }
  // GetString gives back its default when the tag does not match, so getting the text instead of
  // "" shows that SetLevelProgress also wrote the tag.
  EXPECT_EQ(SaveManager::GetString(Keys::_Game3Progress, ""), expected) << "written with its tag";
  EXPECT_TRUE(SaveManager::IsLevelComplete(kJigsaw, 3));
  EXPECT_FALSE(SaveManager::IsLevelComplete(kJigsaw, 2));
  std::vector<bool> progress = SaveManager::GetLevelProgress(kJigsaw);
  ASSERT_EQ(progress.size(), 104u);
  // The vector is indexed from 0 like the text, so the entry for level 3 is progress[2] and the
  // other 103 stay false.
  for (std::size_t i = 0; i < progress.size(); ++i) EXPECT_EQ(progress[i], i == 2) << i;
  // Other games keep their own text.
  EXPECT_EQ(SaveManager::NumberOfCompletes(1, 3), 0);
  // Reading game 1 must not create its text as a side effect.
  EXPECT_FALSE(Prefs::HasKey("_Game1Progress"));
  EXPECT_EQ(log.Errors(), 0);
}

// Both ends of the range 1 to 104 are valid. Level 104 is completed twice, so the last digit is
// '2' while the first stays '1'.
TEST_F(LevelProgressTest, TheFirstAndTheLastLevelHaveTheirDigits) {
  SaveManager::SetLevelProgress(1, 1);
  SaveManager::SetLevelProgress(1, 104);
  SaveManager::SetLevelProgress(1, 104);
  const std::string text = Prefs::GetString("_Game1Progress");
  EXPECT_EQ(text.front(), '1');
  EXPECT_EQ(text.back(), '2');
  EXPECT_EQ(SaveManager::NumberOfCompletes(1, 104), 2);
}

// Absent progress is the normal state of a new player, so it reads as zeros without an error line.
TEST_F(LevelProgressTest, WithNothingSavedEveryLevelIsOpenAndUncounted) {
  for (int game = 1; game <= 4; ++game) {
    EXPECT_EQ(SaveManager::NumberOfCompletes(game, 1), 0);
    EXPECT_FALSE(SaveManager::IsLevelComplete(game, 1));
    std::vector<bool> progress = SaveManager::GetLevelProgress(game);
    EXPECT_EQ(progress.size(), 104u);
    EXPECT_EQ(std::count(progress.begin(), progress.end(), true), 0);
  }
  EXPECT_EQ(log.Errors(), 0);
}

TEST_F(LevelProgressTest, EachGameHasItsProgressKeyAndOtherValuesFallToPainting) {
  // Game numbers 1 to 4 have their own keys. The tested numbers outside that range, 0, 5 and -1,
  // share the key of game 4, so a caller passing a wrong number would read and write that game's
  // text.
  const std::pair<int, Keys> cases[] = {{1, Keys::_Game1Progress}, {2, Keys::_Game2Progress}, {3, Keys::_Game3Progress},
                                        {4, Keys::_Game4Progress}, {0, Keys::_Game4Progress}, {5, Keys::_Game4Progress},
                                        {-1, Keys::_Game4Progress}};
  for (auto [game, key] : cases) EXPECT_EQ(SaveManager::GetLevelProgressKey(game), key) << game;
  EXPECT_EQ(SaveManager::KeyName(SaveManager::GetLevelProgressKey(0)), "_Game4Progress");
}

TEST_F(LevelProgressTest, LevelsOutsideTheTextAreNeitherRecordedNorRead) {
  // 0 and 105 lie just outside the valid levels; -1 and 1000 lie further off.
  for (int level : {0, -1, 105, 1000}) {
    log.Clear();
    SaveManager::SetLevelProgress(kJigsaw, level);
    EXPECT_EQ(log.Errors(), 1) << level;
    EXPECT_EQ(SaveManager::NumberOfCompletes(kJigsaw, level), 0);
    EXPECT_FALSE(SaveManager::IsLevelComplete(kJigsaw, level));
    // Each of the three calls reports the bad level once: one line from the write, then two more
    // from the readers.
    EXPECT_EQ(log.Errors(), 3) << level;
  }
  // A refused write stores nothing, not even the default text of zeros.
  EXPECT_FALSE(Prefs::HasKey("_Game3Progress"));
}

TEST_F(LevelProgressTest, AProgressTextThatIsNotTheRightDigitsCountsFromZero) {
  // Texts that carry a valid tag (the tag is not what is wrong) but cannot be progress.
  for (std::string text : {std::string("123"), std::string(105, '1'), std::string(103, '1') + "x",
                           std::string(103, '1') + "-", std::string()}) {
    // Saving through SaveManager gives each text a matching tag, so only the check on its form can
    // refuse it: too short, one too long, the right length of 104 with a letter or a minus sign at
    // the end, and empty.
    SaveManager::SetString(Keys::_Game3Progress, text);
    EXPECT_EQ(SaveManager::NumberOfCompletes(kJigsaw, 1), 0) << text;
    std::vector<bool> progress = SaveManager::GetLevelProgress(kJigsaw);
    EXPECT_EQ(progress.size(), 104u);
    EXPECT_EQ(std::count(progress.begin(), progress.end(), true), 0) << text;
  }
  EXPECT_GE(log.Count("_Game3Progress", engine::LogLevel::Error), 1);

  SaveManager::SetLevelProgress(kJigsaw, 2);
  // The write starts from 104 zeros instead of repairing the old text: level 2 becomes '1', giving
  // "01" and 102 zeros.
  EXPECT_EQ(Prefs::GetString("_Game3Progress"), "01" + std::string(102, '0'));
}

TEST_F(LevelProgressTest, ATamperedProgressTextStartsAgainFromZeros) {
  SaveManager::SetLevelProgress(kJigsaw, 1);
  // Writing past SaveManager leaves the tag of the earlier text in place, and that tag does not
  // fit the nines.
  Prefs::SetString("_Game3Progress", std::string(104, '9'));  // every level "completed", without a valid tag
  EXPECT_EQ(SaveManager::NumberOfCompletes(kJigsaw, 5), 0);
  // The real completion of level 1 is lost too, because the text is refused as a whole.
  EXPECT_FALSE(SaveManager::IsLevelComplete(kJigsaw, 1));
  SaveManager::SetLevelProgress(kJigsaw, 5);
  EXPECT_EQ(Prefs::GetString("_Game3Progress"), "00001" + std::string(99, '0'));
}

}  // namespace
