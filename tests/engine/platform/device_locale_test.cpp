// Which language the device speaks: the locale identifiers systems report, the run's --lang, the
// platform's list of preferred locales and, without one, the locale variables.
#include "engine/platform/device_locale.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

namespace {

using engine::SystemLanguage;

TEST(SystemLanguage, FromLocaleIdentifiers) {
  struct Case {
    const char* locale;
    SystemLanguage language;
    const char* code;
  };
  // The code is the language part in lower case, kept even when no language matches: "xx_YY" gives
  // Unknown with "xx". "iw" and "he" both mean Hebrew, yet each keeps its own code.
  const Case cases[] = {
      {"pt_BR", SystemLanguage::Portuguese, "pt"},   {"PT_br.UTF-8", SystemLanguage::Portuguese, "pt"},
      {"de-AT", SystemLanguage::German, "de"},       {"ar", SystemLanguage::Arabic, "ar"},
      {"iw_IL", SystemLanguage::Hebrew, "iw"},       // the old code for Hebrew
      {"he_IL@euro", SystemLanguage::Hebrew, "he"},  {"nb_NO", SystemLanguage::Norwegian, "nb"},
      {"xx_YY", SystemLanguage::Unknown, "xx"},      {"", SystemLanguage::Unknown, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale);
    EXPECT_EQ(engine::SystemLanguageFromLocale(c.locale), c.language);
    EXPECT_EQ(engine::LanguageCodeOfLocale(c.locale), c.code);
  }
  EXPECT_EQ(engine::SystemLanguageFromName("german"), SystemLanguage::German);
  EXPECT_EQ(engine::LanguageCodeOf(SystemLanguage::Unknown), "");
  EXPECT_EQ(engine::LanguageCodeOf(SystemLanguage(999)), "");  // a tampered stored value
  EXPECT_EQ(engine::LanguageNameOf(SystemLanguage(-3)), "Unknown");
}

// Sets a variable for one case and puts the old value back.
class ScopedVariable {
 public:
  // The old value is copied before the change, because the pointer from getenv may not outlast a
  // setenv. A null value means the variable is unset for the case.
  ScopedVariable(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) ::setenv(name, value, 1);
    else ::unsetenv(name);
  }
  // An empty old_ means the variable did not exist before, so it is removed, not left as an empty
  // text.
  ~ScopedVariable() {
    if (old_) ::setenv(name_, old_->c_str(), 1);
    else ::unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// The members unset all four variables so that the machine's own locale cannot leak into a test.
// They also undo the direct setenv calls in the tests when they are destroyed, after the
// destructor body has cleared the override and the source.
class DeviceLocaleTest : public ::testing::Test {
 protected:
  ~DeviceLocaleTest() override {
    engine::DeviceLocale::SetOverride({});
    engine::DeviceLocale::SetSource(nullptr);
  }
  ScopedVariable language{"LANGUAGE", nullptr}, all{"LC_ALL", nullptr}, messages{"LC_MESSAGES", nullptr},
      lang{"LANG", nullptr};
};

TEST_F(DeviceLocaleTest, TheRunsChoiceThenThePlatformsListThenTheVariables) {
  ::setenv("LANG", "fr_FR.UTF-8", 1);
  // The encoding is cut off, so "fr_FR.UTF-8" comes back as "fr_FR".
  EXPECT_EQ(engine::DeviceLocale::Preferred(), "fr_FR");
  ::setenv("LANGUAGE", "ru:en", 1);
  EXPECT_EQ(engine::DeviceLocale::Language(), SystemLanguage::Russian) << "LANGUAGE comes first";

  // The empty first entry is passed over. LANG and LANGUAGE are still set here, so "pt_BR" shows
  // that the list beats them.
  engine::DeviceLocale::SetSource([] { return std::vector<std::string>{"", "pt_BR", "en"}; });
  EXPECT_EQ(engine::DeviceLocale::Preferred(), "pt_BR");
  EXPECT_EQ(engine::DeviceLocale::LanguageCode(), "pt");

  engine::DeviceLocale::SetOverride("he");
  EXPECT_EQ(engine::DeviceLocale::Language(), SystemLanguage::Hebrew);
}

TEST_F(DeviceLocaleTest, NoLocaleAtAllIsUnknown) {
  ::setenv("LANG", "C", 1);
  // "C" names no language, so it counts as no locale.
  EXPECT_EQ(engine::DeviceLocale::Preferred(), "");
  engine::DeviceLocale::SetSource([] { return std::vector<std::string>{}; });
  EXPECT_EQ(engine::DeviceLocale::Language(), SystemLanguage::Unknown);
  EXPECT_EQ(engine::DeviceLocale::LanguageCode(), "");
}

}  // namespace
