// The shipped language tables: each one complete, well formed and loadable; and a broken or missing
// table in the resources costs one line and leaves the default table serving.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "engine/core/log.h"
#include "engine/platform/resources.h"
#include "game/localization/so_language_container.h"

namespace {

// The tables are read from the source tree, whose path the build passes in, so the tests do not
// depend on the working directory.
const std::filesystem::path kLanguageFolder = std::filesystem::path(PLAYROOM_SOURCE_DIR) / "assets/languages";
// The tests go by this list and not by the folder's content, so a new language is checked only
// once its code is added here.
const char* const kShippedLanguages[] = {"en", "de", "fr", "es", "pt", "ru", "ar", "he"};

// Parsing with exceptions off turns a missing or malformed file into a discarded value. That is
// not an object, so the caller's is_object check fails with a clear message.
nlohmann::json ReadJson(const std::filesystem::path& file) {
  std::ifstream in(file);
  return nlohmann::json::parse(in, nullptr, false);
}

// Expects a table that has languageItems, each with a text id. Repeated ids are kept, which the
// duplicate check needs.
std::vector<std::string> Identifiers(const nlohmann::json& table) {
  std::vector<std::string> ids;
  for (const auto& entry : table["languageItems"]) ids.push_back(entry["id"].get<std::string>());
  return ids;
}

TEST(LanguageAssets, EveryTableHasEveryEnglishIdentifierWithAText) {
  const nlohmann::json english = ReadJson(kLanguageFolder / "en.json");
  ASSERT_TRUE(english.is_object());
  const std::vector<std::string> ids = Identifiers(english);
  // A set drops repeats, so the two sizes differ as soon as one id occurs twice.
  EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), ids.size()) << "an identifier twice in en.json";
  for (const char* code : kShippedLanguages) {
    SCOPED_TRACE(code);
    const nlohmann::json doc = ReadJson(kLanguageFolder / (std::string(code) + ".json"));
    ASSERT_TRUE(doc.is_object());
    // A new capture for each language keeps one table's errors from being counted against the
    // next.
    engine::Log::Capture log;
    auto table = localization::SOLanguage::FromJson(doc, code);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(log.Errors(), 0);
    EXPECT_EQ(table->languageCode, code);
    EXPECT_EQ(engine::LanguageCodeOf(table->language), code) << "\"language\" does not name the language";
    // Arabic and Hebrew must have the right-to-left flag, and the other six must not.
    EXPECT_EQ(table->onRTL, std::string(code) == "ar" || std::string(code) == "he");
    EXPECT_FALSE(doc.value("nativeName", std::string()).empty());
    for (const std::string& id : ids) {
      const localization::LanguageValue* value = table->GetData(id);
      ASSERT_NE(value, nullptr) << "missing " << id;
      EXPECT_FALSE(value->message.empty()) << id;
      // Fonts follow the script; a table that names a font file would break on another system.
      EXPECT_TRUE(value->font.empty()) << id;
    }
    // The loop above finds ids missing from a translation; this one finds ids that English lacks.
    // The quotes make the search match a whole string, so "parents" would not be found inside
    // "parents.title".
    for (const std::string& id : Identifiers(doc))
      EXPECT_NE(english.dump().find("\"" + id + "\""), std::string::npos) << id << " is not in en.json";
  }
}

TEST(LanguageAssets, ContainerNamesEveryShippedTable) {
  const nlohmann::json doc = ReadJson(kLanguageFolder / "SOLanguageContainer.json");
  ASSERT_TRUE(doc.is_object());
  EXPECT_EQ(doc["defaultLanguage"], "en");
  for (const char* code : kShippedLanguages) {
    // A table must be named in both lists, so each is searched on its own.
    EXPECT_NE(std::find(doc["languages"].begin(), doc["languages"].end(), code), doc["languages"].end()) << code;
    EXPECT_NE(std::find(doc["extraLanguages"].begin(), doc["extraLanguages"].end(), code), doc["extraLanguages"].end())
        << code;
  }
}

// A resource tree of our own: the container and English as shipped, and German as given.
class BrokenTableTest : public ::testing::Test {
 protected:
  BrokenTableTest() {
    // The process id keeps test processes running side by side out of each other's folder. A
    // folder left over under the same id is reused, hence the overwriting copies.
    root_ = std::filesystem::temp_directory_path() / ("playroom-lang-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root_ / "Configs");
    std::filesystem::create_directories(root_ / "Languages");
    std::filesystem::copy_file(kLanguageFolder / "SOLanguageContainer.json", root_ / "Configs/SOLanguageContainer.json",
                               std::filesystem::copy_options::overwrite_existing);
    std::filesystem::copy_file(kLanguageFolder / "en.json", root_ / "Languages/en.json",
                               std::filesystem::copy_options::overwrite_existing);
    previousRoot_ = engine::Resources::Root();
    // The container is a shared instance, so one loaded earlier from the real resources has to go
    // before the root changes; the next request then loads from this tree.
    Forget();
    engine::Resources::SetRoot(root_);
  }
  ~BrokenTableTest() override {
    Forget();
    engine::Resources::SetRoot(previousRoot_);
    // With an error code, remove_all reports a failed clean-up there instead of throwing, which
    // from a destructor would end the program.
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  static void Forget() {
    localization::SOLanguageContainer::ResetInstance();
  }
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // container reads it.
  void WriteGerman(const std::string& text) { std::ofstream(root_ / "Languages/de.json") << text; }

  std::filesystem::path root_, previousRoot_;
};

TEST_F(BrokenTableTest, BrokenOrMissingTablesCostALineEachAndTheDefaultServes) {
  // Four ways to fail: JSON cut off in the middle, an empty file, valid JSON that is an array
  // instead of an object, and no file at all.
  const char* const germanFiles[] = {"{ \"language\": \"German\", \"languageItems\": [", "", "[1, 2]", nullptr};
  for (const char* german : germanFiles) {
    SCOPED_TRACE(german ? german : "(no file)");
    Forget();
    // Removes the previous pass's file, so the null case really has none. On the first pass there
    // is nothing to remove, which is no error.
    std::filesystem::remove(root_ / "Languages/de.json");
    if (german) WriteGerman(german);
    engine::Log::Capture log;
    auto container = localization::SOLanguageContainer::InstanceOrEmpty();
    container->Select(engine::SystemLanguage::German, "de");
    ASSERT_NE(container->CurrentLanguage, nullptr);
    // German was asked for, yet English is current, and the text below shows that the fallback
    // table is really filled.
    EXPECT_EQ(container->CurrentLanguage->languageCode, "en");
    EXPECT_EQ(container->GetText("parents.title"), "For parents");
    // Six tables are absent from this tree, each reported once; German adds no more than one line of its own.
    EXPECT_EQ(log.Count("Languages/de"), 1);
  }
}

TEST_F(BrokenTableTest, MissingContainerLeavesAnEmptyDefaultAndNoCrash) {
  std::filesystem::remove(root_ / "Configs/SOLanguageContainer.json");
  engine::Log::Capture log;
  auto container = localization::SOLanguageContainer::InstanceOrEmpty();
  container->Select(engine::SystemLanguage::German, "de");
  // Without a container there is no default table either, so a lookup gives an empty text.
  EXPECT_EQ(container->GetText("parents.title"), "");
  EXPECT_GE(log.Errors(), 1);
}

}  // namespace
