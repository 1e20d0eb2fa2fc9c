// The parents' language chooser on a small UI scene, tapped by touch: a tap switches every text at
// once and stores the choice, the shown language is marked, and right to left the row of buttons
// (a RightToLeftRow) turns round.
#include "game/localization/language_chooser.h"

#include <gtest/gtest.h>

#include "engine/platform/device_locale.h"
#include "engine/platform/prefs.h"
#include "engine/ui/canvas.h"
#include "game/localization/localized_text.h"
#include "game/localization/right_to_left_row.h"
#include "game/shell/const.h"
#include "tests/game/localization/language_tables.h"
#include "tests/support/temp_data_dir.h"
#include "tests/support/ui_fixture.h"

namespace {

using engine::SystemLanguage;

// Builds the manager first, then a caption for it to translate, then the chooser and its row,
// which share the same three buttons. Tests begin in English with the first button marked.
class LanguageChooserTest : public testing_support::UiFixture {
 protected:
  LanguageChooserTest() {
    // Set before the manager is activated, so the starting language does not depend on the machine
    // running the tests.
    engine::DeviceLocale::SetOverride("en_US");
    engine::SceneObject& managerObject = scene.CreateObject("LocalizationManager");
    // Held inactive while the component is added, so that its table container is in place before
    // activation lets it run.
    managerObject.SetActive(false);
    manager = &managerObject.AddComponent<localization::LocalizationManager>();
    manager->m_LanguagesContainer = localization_testing::Container();
    managerObject.SetActive(true);

    engine::SceneObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    engine::SceneObject& caption = canvas.CreateChild("Caption");
    label = &caption.AddComponent<engine::Label>();
    caption.AddComponent<localization::LocalizedText>().id = "hello";

    engine::SceneObject& root = canvas.CreateChild("Chooser");
    root.Rect().sizeDelta = {900, 200};
    chooser = &root.AddComponent<localization::LanguageChooser>();
    chooser->chosenSprite = chosen;
    chooser->plainSprite = plain;
    row = &root.AddComponent<localization::RightToLeftRow>();
    const SystemLanguage languages[] = {SystemLanguage::English, SystemLanguage::German, SystemLanguage::Arabic};
    for (int i = 0; i < 3; ++i) {
      engine::SceneObject& choice = root.CreateChild("Choice" + std::to_string(i));
      // Centres fall at -300, 0 and 300; at 250 wide the buttons leave gaps of 50 and span -425 to
      // 425, inside the root's 900.
      choice.Rect().anchoredPosition = {float(i - 1) * 300, 0};
      choice.Rect().sizeDelta = {250, 120};
      auto& image = choice.AddComponent<engine::Image>();
      chooser->choices.push_back({languages[i], &choice.AddComponent<engine::Button>(), &image});
      row->items.emplace_back(&choice);
    }
    Step();
  }
  // The override is static and outlives the fixture; clearing it keeps en_US from reaching the
  // next test.
  ~LanguageChooserTest() override { engine::DeviceLocale::SetOverride({}); }

  // Indexed by creation order: English 0, German 1, Arabic 2. The index follows the button, not
  // its place on screen, so it finds the same language after the row turns round.
  engine::SceneObject& Choice(int i) { return chooser->Owner().Child(std::size_t(i)); }
  std::shared_ptr<engine::Sprite> Mark(int i) { return Choice(i).GetComponent<engine::Image>()->sprite; }

  testing_support::TempDataDir data;
  localization::LocalizationManager* manager = nullptr;
  localization::LanguageChooser* chooser = nullptr;
  localization::RightToLeftRow* row = nullptr;
  engine::Label* label = nullptr;
  // Marks are compared by pointer, so two separate blank sprites are enough to tell chosen from
  // plain.
  std::shared_ptr<engine::Sprite> chosen = std::make_shared<engine::Sprite>();
  std::shared_ptr<engine::Sprite> plain = std::make_shared<engine::Sprite>();
};

TEST_F(LanguageChooserTest, ATapSwitchesEveryTextAtOnceAndStoresTheChoice) {
  ASSERT_EQ(label->text, "Hello");
  EXPECT_EQ(Mark(0), chosen);
  EXPECT_EQ(Mark(1), plain);
  int changes = 0;
  // Added once the scene is running, so choosing the starting language is not counted.
  manager->LanguageChanged.AddListener(*chooser, [&changes] { ++changes; });

  Tap(Choice(1));
  EXPECT_EQ(label->text, "Hallo");
  EXPECT_EQ(Mark(0), plain);
  EXPECT_EQ(Mark(1), chosen);
  EXPECT_EQ(engine::Prefs::GetInt(shell::Const::SavedLanguage, -1), int(SystemLanguage::German));
  EXPECT_EQ(changes, 1);

  Tap(Choice(1));  // the language already shown
  EXPECT_EQ(changes, 1);
}

TEST_F(LanguageChooserTest, RightToLeftTheButtonsRunFromTheRight) {
  // Taken in English as the reference: after the tap the two outer buttons must have swapped these
  // places, to within one unit.
  const float englishX = Center(Choice(0)).x, arabicX = Center(Choice(2)).x;
  ASSERT_LT(englishX, arabicX);
  Tap(Choice(2));
  Step();
  EXPECT_TRUE(label->rightToLeft);
  EXPECT_NEAR(Center(Choice(0)).x, arabicX, 1);
  EXPECT_NEAR(Center(Choice(2)).x, englishX, 1);
  // English sits on the right now; tapping there goes back, and the buttons turn round again.
  Tap(Choice(0));
  Step();
  EXPECT_EQ(label->text, "Hello");
  EXPECT_NEAR(Center(Choice(0)).x, englishX, 1);
}

}  // namespace
