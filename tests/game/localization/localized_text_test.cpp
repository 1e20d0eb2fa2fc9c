// The localized items on a small scene: the manager's choice of language, how an entry's settings
// reach a label, right-to-left labels, missing identifiers, and switching language while on screen.
#include "game/localization/localized_text.h"

#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/platform/device_locale.h"
#include "engine/platform/prefs.h"
#include "engine/ui/label.h"
#include "game/localization/localization_manager.h"
#include "game/shell/const.h"
#include "tests/game/localization/language_tables.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/temp_data_dir.h"

namespace {

using engine::SystemLanguage;
using localization::LocalizationManager;
using localization::LocalizedText;

class LocalizedTextTest : public testing_support::EngineFixture {
 protected:
  ~LocalizedTextTest() override { engine::DeviceLocale::SetOverride({}); }

  /// Starts a manager on the test tables for a device that prefers `locale`.
  LocalizationManager& StartManager(const std::string& locale,
                                    std::shared_ptr<localization::SOLanguageContainer> container =
                                        localization_testing::Container()) {
    engine::DeviceLocale::SetOverride(locale);
    engine::SceneObject& object = scene.CreateObject("LocalizationManager");
    object.SetActive(false);
    auto& manager = object.AddComponent<LocalizationManager>();
    manager.m_LanguagesContainer = std::move(container);
    object.SetActive(true);
    return manager;
  }

  /// A label (authored at size 48, left-aligned) carrying a LocalizedText for `id`; started by the next frame.
  engine::Label& AddLabel(const std::string& id, const std::string& authoredText = "authored") {
    engine::SceneObject& object = scene.CreateObject("Text_" + id);
    auto& label = object.AddComponent<engine::Label>();
    label.text = authoredText;
    label.fontSize = 48;
    label.alignment = engine::TextAlignment::MiddleLeft;
    object.AddComponent<LocalizedText>().id = id;
    return label;
  }

  testing_support::TempDataDir data;
};

TEST_F(LocalizedTextTest, StoredLanguageBeatsTheDevices) {
  engine::Prefs::SetInt(shell::Const::SavedLanguage, int(SystemLanguage::German));
  LocalizationManager& manager = StartManager("ar_EG");
  EXPECT_EQ(manager.SystemLanguage, SystemLanguage::Arabic);
  EXPECT_EQ(manager.CurrentLanguage, SystemLanguage::German);
  EXPECT_EQ(manager.CurrentTable().languageCode, "de");
  EXPECT_FALSE(manager.OnRTL());
}

TEST_F(LocalizedTextTest, DeviceLocaleGivesLanguageAndCode) {
  LocalizationManager& manager = StartManager("pt_BR");
  EXPECT_EQ(manager.CurrentLanguage, SystemLanguage::Portuguese);
  EXPECT_EQ(manager.CurrentLanguageCode, "pt");
  EXPECT_EQ(manager.CurrentTable().languageCode, "PT");
}

TEST_F(LocalizedTextTest, TamperedStoredLanguageFallsBackToTheDevicesWithALine) {
  engine::Prefs::SetInt(shell::Const::SavedLanguage, 999);
  LocalizationManager& manager = StartManager("de_DE");
  EXPECT_EQ(manager.CurrentTable().languageCode, "de");
  EXPECT_TRUE(log.Contains("stored language 999"));
}

TEST_F(LocalizedTextTest, EntrySettingsReachThePlainLabel) {
  auto container = localization_testing::Container();
  container->m_DefaultLanguages = localization_testing::Table(
      "English", "en", false,
      {{{"id", "keep"}, {"message", "Keep"}, {"fontSize", -1}, {"lineSpacing", 0.5}},
       {{"id", "big"}, {"message", "Big"}, {"fontSize", 72}, {"lineSpacing", 1.25}},
       {{"id", "plain"}, {"message", "Plain"}}});
  container->languages = {container->m_DefaultLanguages};
  StartManager("en_GB", container);
  engine::Label& keep = AddLabel("keep");
  engine::Label& big = AddLabel("big");
  engine::Label& plain = AddLabel("plain");
  plain.lineSpacing = 1.4f;  // as the screen's builder set it
  Step();
  EXPECT_EQ(keep.text, "Keep");
  EXPECT_FLOAT_EQ(keep.fontSize, 48);
  EXPECT_FLOAT_EQ(keep.lineSpacing, 1);
  EXPECT_FLOAT_EQ(big.fontSize, 72);
  EXPECT_FLOAT_EQ(big.lineSpacing, 1.25f);
  EXPECT_FLOAT_EQ(plain.lineSpacing, 1.4f) << "an entry without a spacing keeps the label's";
  EXPECT_FLOAT_EQ(plain.fontSize, 48);
  EXPECT_FALSE(keep.rightToLeft);
  EXPECT_EQ(keep.alignment, engine::TextAlignment::MiddleLeft);
}

TEST_F(LocalizedTextTest, RightToLeftTableGivesLogicalTextLaidOutFromTheRight) {
  StartManager("ar_SA");
  engine::Label& label = AddLabel("hello");
  Step();
  // The label reorders and joins by itself: it must get the text as typed, not pre-reversed.
  EXPECT_EQ(label.text, "مرحبا");
  EXPECT_TRUE(label.rightToLeft);
  EXPECT_EQ(label.alignment, engine::TextAlignment::MiddleRight);
  EXPECT_TRUE(localization::IsRightToLeft());
}

TEST_F(LocalizedTextTest, MissingIdentifierLeavesTheTextAndLogsOnce) {
  LocalizationManager& manager = StartManager("de_DE");
  engine::Label& label = AddLabel("nowhere", "as authored");
  Step();
  manager.SetLanguage(SystemLanguage::German);  // a refresh asks again
  Step();
  EXPECT_EQ(label.text, "as authored");
  EXPECT_EQ(log.Count("No localization text for nowhere", engine::LogLevel::Error), 1);
}

TEST_F(LocalizedTextTest, IdentifierMissingFromTheChosenTableShowsTheDefaultsText) {
  StartManager("de_DE");
  engine::Label& label = AddLabel("only.en");
  Step();
  EXPECT_EQ(label.text, "English only");
  EXPECT_EQ(log.Count("No localization text for only.en", engine::LogLevel::Error), 1);
}

TEST_F(LocalizedTextTest, SwitchingLanguageRefreshesEveryItemAtOnceAndIsStored) {
  auto container = localization_testing::Container();
  container->languages[1] = localization_testing::Table(
      "German", "de", false, {{{"id", "hello"}, {"message", "Hallo"}, {"fontSize", 30}}});
  LocalizationManager& manager = StartManager("de_DE", container);
  engine::Label& first = AddLabel("hello");
  engine::Label& second = AddLabel("hello");
  Step();
  ASSERT_EQ(first.text, "Hallo");
  ASSERT_FLOAT_EQ(first.fontSize, 30);
  int raised = 0;
  manager.LanguageChanged.AddListener(manager, [&raised] { ++raised; });

  manager.SetLanguage(SystemLanguage::Arabic);
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(first.text, "مرحبا");
  EXPECT_EQ(second.text, "مرحبا");
  EXPECT_TRUE(second.rightToLeft);
  EXPECT_FLOAT_EQ(first.fontSize, 48);  // the German size was the entry's, not the label's
  EXPECT_EQ(engine::Prefs::GetInt(shell::Const::SavedLanguage, -1), int(SystemLanguage::Arabic));

  manager.SetLanguage(SystemLanguage::English);
  EXPECT_EQ(first.text, "Hello");
  EXPECT_FALSE(first.rightToLeft);
  EXPECT_EQ(first.alignment, engine::TextAlignment::MiddleLeft);
}

TEST(LocalizedTextFixedText, GivesVisualOrderWithJoinedLetters) {
  EXPECT_EQ(LocalizedText::GetFixedText(""), "");
  // "سلام" (seen, lam, alef, meem): in visual order the final meem comes first and seen's initial form last;
  // lam + alef join into one ligature.
  std::u32string visual = engine::TextLayout::DecodeUtf8(LocalizedText::GetFixedText("سلام"));
  ASSERT_FALSE(visual.empty());
  EXPECT_EQ(visual.front(), U'\uFEE1');  // meem, alone: alef does not join forward
  EXPECT_EQ(visual.back(), U'\uFEB3');   // seen, initial form
  // Digits keep their order inside right-to-left text.
  std::string mixed = LocalizedText::GetFixedText("عمر 12");
  EXPECT_NE(mixed.find("12"), std::string::npos);
}

}  // namespace
