/*
 * Tests the preference store through its static calls and through the prefs.json it writes. Most
 * tests set values, call Reload so that the next read comes from disk as in a new run, and
 * compare; the captured log shows how many errors that caused. Two parameterised suites start from
 * damaged files: one where the whole file is unusable and must be kept aside, one where a single
 * entry is bad and the rest must survive. They write the file before their first Prefs call, since
 * the store holds what it has read in memory.
 */
#include "engine/platform/prefs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/log.h"
#include "tests/support/file_text.h"
#include "tests/support/temp_data_dir.h"

namespace {

using engine::PrefKind;
using engine::Prefs;

// Binary mode writes the bytes as given, which the later comparison with the kept-aside copy
// relies on. The stream is a temporary, so the file is flushed and closed when the statement ends.
void WriteFile(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

// The log is declared after the folder and so is destroyed first, while the folder object still
// exists.
class PrefsTest : public ::testing::Test {
 protected:
  testing_support::TempDataDir dir;
  engine::Log::Capture log;
};

TEST_F(PrefsTest, ValuesKeepTheirKindAcrossARun) {
  // The smallest int is written as a subtraction because 2147483648 on its own does not fit an
  // int.
  Prefs::SetInt("negative", -2147483647 - 1);
  Prefs::SetInt("big", 2147483647);
  // A third has no exact decimal form, so the equality check after Reload holds only if the file
  // keeps enough digits to restore the same float.
  Prefs::SetFloat("third", 1.0f / 3.0f);
  Prefs::SetFloat("whole", 2.0f);  // must come back a float, not an integer
  Prefs::SetString("text", "héllo \"quoted\" \u0627\u0644");
  Prefs::SetString("digits", "42");  // must come back a text, not an integer
  Prefs::Reload();

  EXPECT_EQ(Prefs::GetInt("negative"), -2147483647 - 1);
  EXPECT_EQ(Prefs::GetInt("big"), 2147483647);
  EXPECT_EQ(Prefs::GetFloat("third"), 1.0f / 3.0f);
  EXPECT_EQ(Prefs::KindOf("whole"), PrefKind::Float);
  EXPECT_EQ(Prefs::GetFloat("whole"), 2.0f);
  EXPECT_EQ(Prefs::GetString("text"), "héllo \"quoted\" \u0627\u0644");
  EXPECT_EQ(Prefs::KindOf("digits"), PrefKind::String);
  EXPECT_EQ(Prefs::GetString("digits"), "42");
  EXPECT_EQ(log.Errors(), 0);

  // The file names the kind of every value.
  auto doc = nlohmann::json::parse(testing_support::FileText(dir.Path() / "prefs.json"));
  EXPECT_EQ(doc["ints"]["big"], 2147483647);
  // A bare 2 in the file would parse as an integer, so the number must be written with its
  // fraction.
  EXPECT_TRUE(doc["floats"]["whole"].is_number_float());
  EXPECT_EQ(doc["strings"]["digits"], "42");
}

TEST_F(PrefsTest, MissingKeysAndOtherKindsGiveTheDefault) {
  EXPECT_FALSE(Prefs::HasKey("absent"));
  EXPECT_EQ(Prefs::KindOf("absent"), PrefKind::None);
  EXPECT_EQ(Prefs::GetInt("absent", 7), 7);
  EXPECT_EQ(Prefs::GetFloat("absent", 1.5f), 1.5f);
  EXPECT_EQ(Prefs::GetString("absent", "fallback"), "fallback");

  Prefs::SetInt("number", 3);
  // Kinds are not converted: the stored int 3 read as a float gives the default -1.0, and read as
  // a text gives "none".
  EXPECT_EQ(Prefs::GetFloat("number", -1.0f), -1.0f);
  EXPECT_EQ(Prefs::GetString("number", "none"), "none");

  // A key holds one value: storing another kind replaces it.
  Prefs::SetString("number", "three");
  EXPECT_EQ(Prefs::GetInt("number", -1), -1);
  EXPECT_EQ(Prefs::GetString("number"), "three");
  EXPECT_EQ(log.Errors(), 0);
}

TEST_F(PrefsTest, DeletedKeysStayDeletedAfterARestart) {
  Prefs::SetInt("keep", 1);
  Prefs::SetInt("drop", 2);
  Prefs::DeleteKey("drop");
  // Without this the check could pass on a delete that changed memory but never reached the file.
  Prefs::Reload();
  EXPECT_TRUE(Prefs::HasKey("keep"));
  EXPECT_FALSE(Prefs::HasKey("drop"));

  Prefs::DeleteAll();
  Prefs::Reload();
  EXPECT_FALSE(Prefs::HasKey("keep"));
}

TEST_F(PrefsTest, TheFirstWriteCreatesTheFolderAndLeavesNoTemporaryFile) {
  engine::Application::SetDataDir(dir.Path() / "new" / "folder");
  EXPECT_FALSE(Prefs::HasKey("x"));
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "new"));  // reading never creates anything
  Prefs::SetInt("x", 5);
  EXPECT_TRUE(std::filesystem::is_regular_file(dir.Path() / "new" / "folder" / "prefs.json"));
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path() / "new" / "folder")) {
    (void)entry;
    ++files;
  }
  EXPECT_EQ(files, 1);
}

TEST_F(PrefsTest, EveryChangeIsOnDiskAtOnceButABatchWritesOnce) {
  Prefs::SetInt("a", 1);
  EXPECT_NE(testing_support::FileText(dir.Path() / "prefs.json").find("\"a\""), std::string::npos);
  {
    // Changes made while the batch lives stay in memory, and the closing brace ends it and writes
    // them together. The inner scope is therefore needed before the file is parsed below.
    Prefs::Batch batch;
    Prefs::SetInt("b", 2);
    Prefs::SetString("b__tag", "t");
    EXPECT_EQ(testing_support::FileText(dir.Path() / "prefs.json").find("\"b\""), std::string::npos);
  }
  auto doc = nlohmann::json::parse(testing_support::FileText(dir.Path() / "prefs.json"));
  EXPECT_EQ(doc["ints"]["b"], 2);
  EXPECT_EQ(doc["strings"]["b__tag"], "t");
}

TEST_F(PrefsTest, ValuesTheFileCannotHoldAreRefusedWithALogLine) {
  // JSON has no number for NaN or infinity, and the bytes ff fe are not valid UTF-8. Each refusal
  // logs its own line, which makes three.
  Prefs::SetFloat("nan", std::nanf(""));
  Prefs::SetFloat("inf", INFINITY);
  Prefs::SetString("bytes", std::string("\xff\xfe", 2));
  EXPECT_EQ(log.Errors(), 3);
  Prefs::SetInt("fine", 1);
  Prefs::Reload();
  EXPECT_FALSE(Prefs::HasKey("nan"));
  EXPECT_FALSE(Prefs::HasKey("inf"));
  EXPECT_FALSE(Prefs::HasKey("bytes"));
  EXPECT_EQ(Prefs::GetInt("fine"), 1);
  EXPECT_EQ(log.Errors(), 3);
}

TEST_F(PrefsTest, AFailedWriteKeepsTheValueAndSaysSo) {
  WriteFile(dir.Path() / "blocker", "a file where the folder should be");
  // A plain file stands where a parent folder is needed, so the folder cannot be made and the
  // write fails whatever the user's rights.
  engine::Application::SetDataDir(dir.Path() / "blocker" / "inside");
  Prefs::SetInt("x", 9);
  EXPECT_EQ(Prefs::GetInt("x"), 9);
  // Counted before the explicit Save, so the one line comes from the write that SetInt itself
  // tried.
  EXPECT_EQ(log.Count("cannot save", engine::LogLevel::Error), 1);
  EXPECT_FALSE(Prefs::Save());
}

// The files kept aside beside `file` ("prefs.json.broken-<time>").
std::vector<std::filesystem::path> KeptAside(const std::filesystem::path& file) {
  std::vector<std::filesystem::path> found;
  for (const auto& entry : std::filesystem::directory_iterator(file.parent_path()))
    if (entry.path().filename().string().starts_with(file.filename().string() + ".broken-")) found.push_back(entry.path());
  return found;
}

// The text is a std::string because one case starts with a zero byte, which would end a C string
// at once.
struct BrokenFile {
  const char* name;
  std::string text;
};
// googletest finds this function by its argument type and prints the name in place of the struct's
// raw bytes.
void PrintTo(const BrokenFile& file, std::ostream* out) { *out << file.name; }

class PrefsBrokenFileTest : public PrefsTest, public ::testing::WithParamInterface<BrokenFile> {};

TEST_P(PrefsBrokenFileTest, ReadsAsEmptyWithOneErrorLineAndIsKeptAsideBeforeTheNextWrite) {
  const auto file = dir.Path() / "prefs.json";
  WriteFile(file, GetParam().text);
  EXPECT_EQ(Prefs::GetInt("a", -1), -1);
  EXPECT_EQ(Prefs::GetString("s", "d"), "d");
  EXPECT_FALSE(Prefs::HasKey("a"));
  // Three reads came before this, yet there is one error: the file is judged once and the outcome
  // remembered.
  ASSERT_EQ(log.Errors(), 1);
  EXPECT_NE(log.Lines()[0].text.find(file.string()), std::string::npos) << log.Lines()[0].text;
  EXPECT_TRUE(KeptAside(file).empty());  // reading alone moves nothing

  Prefs::SetInt("b", 2);
  // SetInt has put a sound file in place, so reading again adds no second error, while the damaged
  // text must survive unchanged in the copy.
  Prefs::Reload();
  EXPECT_EQ(Prefs::GetInt("b"), 2);
  EXPECT_EQ(log.Errors(), 1);
  const auto aside = KeptAside(file);
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(testing_support::FileText(aside[0]), GetParam().text);
}

// This is 66 characters long, so the truncated case keeps 33 and stops right after the key "f"
// with two braces open. The entry "a" is complete by then but still reads as missing, since
// nothing is salvaged from a file that does not parse.
const std::string kGood = R"({"ints": {"a": 1}, "floats": {"f": 0.5}, "strings": {"s": "text"}})";

// TooLarge is well-formed JSON with a text of 5 << 20, or 5242880, characters, so it is its size
// that gets it refused.
INSTANTIATE_TEST_SUITE_P(
    Files, PrefsBrokenFileTest,
    ::testing::Values(BrokenFile{"Empty", ""}, BrokenFile{"Truncated", kGood.substr(0, kGood.size() / 2)},
                      BrokenFile{"NotJson", "mute=1\n"}, BrokenFile{"Binary", std::string("\0\x01\xff", 3)},
                      BrokenFile{"NotAnObject", "[1, 2, 3]"},
                      BrokenFile{"TooLarge", "{\"strings\": {\"s\": \"" + std::string(5 << 20, 'x') + "\"}}"}),
    [](const auto& info) { return std::string(info.param.name); });

// Each file holds the good entries "level_Jigsaw": 24 and "SavedLanguage": "fr" beside one bad one.
struct BadEntry {
  const char* name;
  std::string json;
  const char* skipped;  // the key (or member) the error line names
};
void PrintTo(const BadEntry& entry, std::ostream* out) { *out << entry.name; }

class PrefsBadEntryTest : public PrefsTest, public ::testing::WithParamInterface<BadEntry> {};

TEST_P(PrefsBadEntryTest, IsSkippedWithOneLineNamingItAndTheRestIsKeptAcrossTheNextSave) {
  const auto file = dir.Path() / "prefs.json";
  WriteFile(file, GetParam().json);
  EXPECT_EQ(Prefs::GetInt("level_Jigsaw"), 24);
  EXPECT_EQ(Prefs::GetString("SavedLanguage"), "fr");
  ASSERT_EQ(log.Errors(), 1);
  // The quotes keep a short name such as "t" or "x" from matching a letter elsewhere in the line.
  EXPECT_NE(log.Lines()[0].text.find(std::string("\"") + GetParam().skipped + "\""), std::string::npos)
      << log.Lines()[0].text;

  // This save writes the file without the bad entry, so the error count stays at 1 after Reload.
  // Nothing is kept aside, because the file as a whole could be read.
  Prefs::SetInt("new", 1);
  Prefs::Reload();
  EXPECT_EQ(Prefs::GetInt("level_Jigsaw"), 24);
  EXPECT_EQ(Prefs::GetString("SavedLanguage"), "fr");
  EXPECT_EQ(Prefs::GetInt("new"), 1);
  EXPECT_EQ(log.Errors(), 1);
  EXPECT_TRUE(KeptAside(file).empty());
}

// 1e300 fits a double but not a float. When "floats" is an array the whole member is skipped and
// named. For the key with two kinds the int 24 stays and the text is dropped.
INSTANTIATE_TEST_SUITE_P(
    Entries, PrefsBadEntryTest,
    ::testing::Values(
        BadEntry{"TextAmongInts", R"({"ints": {"level_Jigsaw": 24, "t": "1"}, "strings": {"SavedLanguage": "fr"}})", "t"},
        BadEntry{"FractionAmongInts", R"({"ints": {"x": 1.5, "level_Jigsaw": 24}, "strings": {"SavedLanguage": "fr"}})",
                 "x"},
        BadEntry{"IntPast32Bits", R"({"ints": {"level_Jigsaw": 24, "big": 4294967296}, "strings": {"SavedLanguage": "fr"}})",
                 "big"},
        BadEntry{"FloatPastItsRange", R"({"ints": {"level_Jigsaw": 24}, "floats": {"f": 1e300}, "strings": {"SavedLanguage": "fr"}})",
                 "f"},
        BadEntry{"NullAmongStrings", R"({"ints": {"level_Jigsaw": 24}, "strings": {"SavedLanguage": "fr", "n": null}})",
                 "n"},
        BadEntry{"FloatsAnEmptyArray", R"({"ints": {"level_Jigsaw": 24}, "floats": [], "strings": {"SavedLanguage": "fr"}})",
                 "floats"},
        BadEntry{"KeyWithTwoKinds",
                 R"({"ints": {"level_Jigsaw": 24}, "strings": {"SavedLanguage": "fr", "level_Jigsaw": "1"}})",
                 "level_Jigsaw"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrefsTest, AnIntPastThe32BitRangeIsSkippedAloneAmongTheInts) {
  // 4294967296 would become 0 if cut to 32 bits, and -2147483649 is one below the smallest int.
  // Each gets its own error line, and the entries on either side survive.
  WriteFile(dir.Path() / "prefs.json", R"({"ints": {"a": 1, "huge": 4294967296, "low": -2147483649, "z": 3}})");
  EXPECT_EQ(Prefs::GetInt("a"), 1);
  EXPECT_EQ(Prefs::GetInt("z"), 3);
  EXPECT_FALSE(Prefs::HasKey("huge"));
  EXPECT_FALSE(Prefs::HasKey("low"));
  EXPECT_EQ(log.Errors(), 2);
}

TEST_F(PrefsTest, AFolderInPlaceOfTheFileReadsAsEmpty) {
  // A missing file gives defaults silently, but a folder at that path gives them with one error.
  std::filesystem::create_directories(dir.Path() / "prefs.json");
  EXPECT_EQ(Prefs::GetInt("a", 4), 4);
  EXPECT_EQ(log.Errors(), 1);
}

}  // namespace
