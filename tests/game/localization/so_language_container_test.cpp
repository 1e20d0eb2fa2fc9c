/*
 * Checks which language table is chosen for a device and how a table reads its entries from JSON.
 * Select takes a language and a locale's code, tries them in that order before the default table,
 * and leaves its answer in CurrentLanguage. Each test builds its own container or table in memory,
 * so changing one cannot affect another.
 */
#include "game/localization/so_language_container.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "tests/game/localization/language_tables.h"

namespace {

using engine::SystemLanguage;

// `locale` is the raw device string, reduced to a code before Select sees it; `expectedCode` is
// spelled as in the table, hence the capital PT.
struct SelectCase {
  const char* name;
  SystemLanguage language;
  const char* locale;
  const char* expectedCode;
};

class ContainerSelect : public ::testing::TestWithParam<SelectCase> {};

TEST_P(ContainerSelect, PicksByLanguageThenCodeThenDefault) {
  auto container = localization_testing::Container();
  const SelectCase& c = GetParam();
  container->Select(c.language, engine::LanguageCodeOfLocale(c.locale));
  ASSERT_NE(container->CurrentLanguage, nullptr);
  EXPECT_EQ(container->CurrentLanguage->languageCode, c.expectedCode);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ContainerSelect,
    ::testing::Values(
        // Portugal's table is only in the extra list, matched by its code in any letter case.
        SelectCase{"PtBrByCode", SystemLanguage::Portuguese, "pt_BR", "PT"},
        SelectCase{"PtBrUpperCaseLocale", SystemLanguage::Portuguese, "PT_br", "PT"},
        SelectCase{"UnknownLanguageFallsBackToCode", SystemLanguage::Unknown, "pt_BR", "PT"},
        SelectCase{"LanguageBeatsCode", SystemLanguage::German, "pt_BR", "de"},
        SelectCase{"NoMatchGivesDefault", SystemLanguage::Japanese, "ja_JP", "en"},
        SelectCase{"NoLocaleGivesDefault", SystemLanguage::Unknown, "", "en"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SOLanguageContainer, UnknownNeverMatchesATableOfAnUnnamedLanguage) {
  // A table whose language name is not recognised reads as Unknown; a device with no language must not land on it.
  auto container = localization_testing::Container();
  // Placed first, so a search that let Unknown match would stop here and give tlh instead of en.
  container->languages.insert(container->languages.begin(), localization_testing::Table("Klingon", "tlh", false, {}));
  container->Select(SystemLanguage::Unknown, "");
  EXPECT_EQ(container->CurrentLanguage->languageCode, "en");
}

TEST(SOLanguage, LooksUpExactIdentifiersFirstEntryFirst) {
  // Identifiers are case-sensitive, unlike codes: b does not find B. A miss is an empty string
  // from GetTextItem but null from GetData.
  auto table = localization_testing::Table("English", "en", false,
                                           {{{"id", "a"}, {"message", "first"}}, {{"id", "a"}, {"message", "second"}},
                                            {{"id", "B"}, {"message", "upper"}}});
  EXPECT_EQ(table->GetTextItem("a"), "first");
  EXPECT_EQ(table->GetTextItem("b"), "");
  EXPECT_EQ(table->GetData("b"), nullptr);
  EXPECT_EQ(table->GetImageItem("a"), nullptr);
}

TEST(SOLanguage, SkipsEntriesWithoutIdentifierInOneLine) {
  engine::Log::Capture log;
  // Three bad entries (no id, a bare number, a numeric id) give one error between them, and the
  // fourth survives.
  auto table = localization_testing::Table("English", "en", false,
                                           {{{"message", "no id"}}, 42, {{"id", 7}}, {{"id", "ok"}, {"message", "fine"}}});
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->GetTextItem("ok"), "fine");
  EXPECT_EQ(table->LanguageItems().size(), 1u);
  EXPECT_EQ(log.Errors(), 1);
}

TEST(SOLanguage, ReadsFontSettingsAndTreatsWrongTypesAsUnset) {
  // A wrong type unsets only its own field: the odd entry stays, with an empty message and size
  // -1, which leaves a label's own size alone.
  auto table = localization_testing::Table(
      "English", "en", false,
      {{{"id", "big"}, {"message", "x"}, {"fontSize", 72}, {"lineSpacing", 1.5}},
       {{"id", "odd"}, {"message", 5}, {"fontSize", "huge"}}});
  EXPECT_FLOAT_EQ(table->GetData("big")->fontSize, 72);
  EXPECT_FLOAT_EQ(table->GetData("big")->lineSpacing, 1.5f);
  EXPECT_EQ(table->GetData("odd")->message, "");
  EXPECT_FLOAT_EQ(table->GetData("odd")->fontSize, -1);
}

}  // namespace
