/*
 * Saves values through SaveManager and then inspects or alters what lies in Prefs, to pin down the
 * stored format and what happens when it no longer fits. A value is stored under its name and a
 * SHA-512 tag under the name plus "__encryption_check". Reading computes the tag again and returns
 * the caller's default on a mismatch. The key string in the tag comes from PLAYROOM_PREFS_KEY or
 * else from the EncryptKey asset. Integers under free names stand apart: they are untagged floats.
 */
#include "game/save/save_manager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "engine/platform/prefs.h"
#include "engine/platform/resources.h"
#include "tests/game/save/save_test_fixture.h"

namespace {

using engine::PrefKind;
using engine::Prefs;
using save::SaveManager;
using save_tests::Sha512Hex;
using Keys = SaveManager::SaveKeys;

using SaveManagerTest = save_tests::SaveTest;

TEST_F(SaveManagerTest, SetBoolStoresOneAndTheTagOfTheDocumentedText) {
  SaveManager::SetBool(Keys::MuteMusic, true);

  EXPECT_EQ(Prefs::KindOf("MuteMusic"), PrefKind::Int);
  EXPECT_EQ(Prefs::GetInt("MuteMusic", -1), 1);
  const std::string tag = Prefs::GetString("MuteMusic__encryption_check");
  // The tagged text joins kind, key string, name and value with underscores. The value is stored
  // as the integer 1 but enters the tag as the word True.
  EXPECT_EQ(tag, Sha512Hex("Bool_test-secret_MuteMusic_True"));
  // SHA-512 gives 64 bytes, which are 128 hexadecimal digits; they are written in lower case.
  EXPECT_EQ(tag.size(), 128u);
  EXPECT_EQ(tag.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_TRUE(SaveManager::GetBool(Keys::MuteMusic, false));

  SaveManager::SetBool(Keys::MuteMusic, false);
  EXPECT_EQ(Prefs::GetInt("MuteMusic", -1), 0);
  EXPECT_EQ(Prefs::GetString("MuteMusic__encryption_check"), Sha512Hex("Bool_test-secret_MuteMusic_False"));
  // The default is the opposite of the saved value, so a read that fell back to it would be
  // noticed.
  EXPECT_FALSE(SaveManager::GetBool(Keys::MuteMusic, true));
  EXPECT_EQ(log.Errors(), 0);
}

TEST_F(SaveManagerTest, EveryKindIsTaggedWithItsNameAndValueText) {
  SaveManager::SetInt(Keys::PopupRate, -3);
  // The largest 32-bit integer must come back exactly, which a float could not do.
  SaveManager::SetInt(Keys::LevelsFinished, 2147483647);
  SaveManager::SetString(Keys::_Game1Progress, "a b_c");
  // A switch under a free name is tagged like one with a SaveKeys entry; only free-name integers
  // go without.
  SaveManager::SetBool("Jigsaw_needHint", true);

  EXPECT_EQ(Prefs::GetString("PopupRate__encryption_check"), Sha512Hex("Int_test-secret_PopupRate_-3"));
  EXPECT_EQ(Prefs::GetString("LevelsFinished__encryption_check"),
            Sha512Hex("Int_test-secret_LevelsFinished_2147483647"));
  // The two underscores are the separator and the first character of the name itself.
  EXPECT_EQ(Prefs::GetString("_Game1Progress__encryption_check"), Sha512Hex("String_test-secret__Game1Progress_a b_c"));
  EXPECT_EQ(Prefs::GetString("Jigsaw_needHint__encryption_check"), Sha512Hex("Bool_test-secret_Jigsaw_needHint_True"));

  // Values and tags reach the disk: a new run reads them back.
  Prefs::Reload();
  EXPECT_EQ(SaveManager::GetInt(Keys::PopupRate, 0), -3);
  EXPECT_EQ(SaveManager::GetInt(Keys::LevelsFinished, 0), 2147483647);
  EXPECT_EQ(SaveManager::GetString(Keys::_Game1Progress, "none"), "a b_c");
  EXPECT_TRUE(SaveManager::GetBool("Jigsaw_needHint", false));
  EXPECT_EQ(log.Errors(), 0);
}

// A value that was never saved is no sign of tampering, so it must not log an error as a mismatch
// does.
TEST_F(SaveManagerTest, NeverSavedValuesReadAsTheDefaultWithoutALogLine) {
  EXPECT_TRUE(SaveManager::GetBool(Keys::MuteSounds, true));
  EXPECT_FALSE(SaveManager::GetBool(Keys::MuteSounds, false));
  EXPECT_EQ(SaveManager::GetInt(Keys::PopupRate, 12), 12);
  EXPECT_EQ(SaveManager::GetString(Keys::_Game2Progress, "d"), "d");
  EXPECT_EQ(SaveManager::GetInt("PlanetKeys", 4), 4);
  EXPECT_EQ(log.Errors(), 0);
}

TEST_F(SaveManagerTest, ThePrefsKeyVariableAndTheBakedAssetBothServeAsKeyString) {
  unsetenv("PLAYROOM_PREFS_KEY");
  // The file is parsed here directly, so the expected tag does not depend on the loader under
  // test.
  std::ifstream in(std::filesystem::path(PLAYROOM_RES_DIR) / "Configs" / "EncryptKey.json");
  const std::string baked = nlohmann::json::parse(in).at("key").get<std::string>();
  ASSERT_FALSE(baked.empty());
  EXPECT_EQ(SaveManager::ComputeTag(SaveManager::SaveTypes::Bool, "MuteMusic", "True"),
            Sha512Hex("Bool_" + baked + "_MuteMusic_True"));

  SaveManager::SetBool(Keys::MuteMusic, true);
  EXPECT_TRUE(SaveManager::GetBool(Keys::MuteMusic, false));
  // Another key string makes every saved value read as its default.
  setenv("PLAYROOM_PREFS_KEY", "another", 1);
  EXPECT_FALSE(SaveManager::GetBool(Keys::MuteMusic, false));
  // The key string must not appear in the lines that report the mismatch.
  for (const engine::LogLine& line : log.Lines()) EXPECT_EQ(line.text.find(baked), std::string::npos) << line.text;
}

TEST_F(SaveManagerTest, WithoutAKeyStringNothingIsSavedOrTrusted) {
  unsetenv("PLAYROOM_PREFS_KEY");
  // A key asset that is already loaded would go on supplying the key string, so it is dropped
  // before the root points at a folder without assets.
  save::EncryptKey::ResetInstance();
  engine::Resources::SetRoot(dir.Path() / "no-resources");

  SaveManager::SetBool(Keys::MuteMusic, true);
  // A value without a tag could not be checked later, so the write is refused whole.
  EXPECT_FALSE(Prefs::HasKey("MuteMusic"));
  EXPECT_FALSE(SaveManager::GetBool(Keys::MuteMusic, false));
  EXPECT_EQ(log.Count("not saved", engine::LogLevel::Error), 1);
  EXPECT_GE(log.Count("EncryptKey", engine::LogLevel::Error), 1);

  engine::Resources::SetRoot(PLAYROOM_RES_DIR);
  // The failed load is remembered as well; without this reset, later tests would find no key asset
  // although the root is back.
  save::EncryptKey::ResetInstance();
}

// Tampering with a saved mute switch: each change makes it read as the caller's default.
struct Tampering {
  const char* name;
  std::function<void()> change;
  bool othersIntact = true;  // whether the other saved switch still reads as saved
};
// GoogleTest finds this function through the parameter's type and prints the case name with it; a
// std::function member has no readable form of its own.
void PrintTo(const Tampering& t, std::ostream* out) { *out << t.name; }

class SaveManagerTamperTest : public save_tests::SaveTest, public ::testing::WithParamInterface<Tampering> {};

TEST_P(SaveManagerTamperTest, ReadsAsTheDefaultAndSaysSoOnce) {
  SaveManager::SetBool(Keys::MuteMusic, true);
  SaveManager::SetBool(Keys::MuteSounds, false);
  GetParam().change();

  EXPECT_FALSE(SaveManager::GetBool(Keys::MuteMusic, false));
  // Asking with both defaults shows that the caller's value is handed through: the saved true is
  // refused when false is asked for, and the result is not simply a fixed false.
  EXPECT_TRUE(SaveManager::GetBool(Keys::MuteMusic, true));
  EXPECT_FALSE(SaveManager::GetBool(Keys::MuteMusic, false));
  // Three refused reads give one line. The quotes in the search text keep it from matching the
  // longer name of the tag.
  EXPECT_EQ(log.Count("\"MuteMusic\"", engine::LogLevel::Error), 1);
  if (GetParam().othersIntact) {
    EXPECT_FALSE(SaveManager::GetBool(Keys::MuteSounds, true)) << "the untouched switch still reads as saved";
  }

  // The next write replaces value and tag.
  SaveManager::SetBool(Keys::MuteMusic, true);
  // This holds in the changed key string case too, since the new tag is computed with the key
  // string now in force.
  EXPECT_TRUE(SaveManager::GetBool(Keys::MuteMusic, false));
}

// At namespace scope the lambdas below can use it without a capture.
const std::string kTag = "MuteMusic__encryption_check";

// The changes hit the tag, the value or the key string. A value of another kind is refused even if
// it amounts to 1, and so is the integer 2, which is neither of the two stored forms. A changed
// key string breaks the tags of both switches, hence the false. The last lambda names the cases,
// and GoogleTest needs those names unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Changes, SaveManagerTamperTest,
    ::testing::Values(Tampering{"TagDeleted", [] { Prefs::DeleteKey(kTag); }},
                      Tampering{"TagAltered",
                                [] {
                                  std::string tag = Prefs::GetString(kTag);
                                  // Picking between two digits makes sure that the character
                                  // changes; a fixed '0' would do nothing where a '0' already
                                  // stood. Length and alphabet stay valid.
                                  tag[5] = tag[5] == '0' ? '1' : '0';
                                  Prefs::SetString(kTag, tag);
                                }},
                      Tampering{"TagUppercase",
                                [] {
                                  std::string tag = Prefs::GetString(kTag);
                                  // The same digest in capitals must fail, so tags are compared as
                                  // exact text. The cast is there because toupper is undefined for
                                  // negative char values.
                                  for (char& c : tag) c = char(std::toupper(static_cast<unsigned char>(c)));
                                  Prefs::SetString(kTag, tag);
                                }},
                      Tampering{"TagOfAnotherKey",
                                [] { Prefs::SetString(kTag, Prefs::GetString("MuteSounds__encryption_check")); }},
                      Tampering{"TagAsInteger", [] { Prefs::SetInt(kTag, 1); }},
                      Tampering{"ValueChanged", [] { Prefs::SetInt("MuteMusic", 0); }},
                      Tampering{"ValueTwo", [] { Prefs::SetInt("MuteMusic", 2); }},
                      Tampering{"ValueAsText", [] { Prefs::SetString("MuteMusic", "1"); }},
                      Tampering{"ValueAsFloat", [] { Prefs::SetFloat("MuteMusic", 1.0f); }},
                      Tampering{"OtherKeyString", [] { setenv("PLAYROOM_PREFS_KEY", "guess", 1); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveManagerTest, AnIntegerChangedOutsideTheGameReadsAsTheDefault) {
  SaveManager::SetInt(Keys::PopupRate, 5);
  EXPECT_EQ(SaveManager::GetInt(Keys::PopupRate, 42), 5);
  // 6 is a valid integer, but the tag beside it still belongs to 5.
  Prefs::SetInt("PopupRate", 6);
  EXPECT_EQ(SaveManager::GetInt(Keys::PopupRate, 42), 42);
  EXPECT_EQ(Prefs::GetInt("PopupRate"), 6) << "the stored value stays as it is";
}

TEST_F(SaveManagerTest, FreeKeyIntegersAreUntaggedFloatsReadWithoutTheirFraction) {
  SaveManager::SetInt("PlanetKeys", 7);
  EXPECT_EQ(Prefs::KindOf("PlanetKeys"), PrefKind::Float);
  EXPECT_EQ(Prefs::GetFloat("PlanetKeys"), 7.0f);
  EXPECT_FALSE(Prefs::HasKey("PlanetKeys__encryption_check"));
  EXPECT_EQ(SaveManager::GetInt("PlanetKeys", 0), 7);

  // The fraction is cut off towards zero, so -2.75 reads as -2 and not -3. The lowest int is
  // written as a subtraction because 2147483648 does not fit an int literal.
  const std::pair<float, int> cases[] = {{2.75f, 2}, {-2.75f, -2}, {0.5f, 0}, {-2147483648.0f, -2147483647 - 1}};
  for (auto [stored, read] : cases) {
    Prefs::SetFloat("PlanetKeys", stored);
    EXPECT_EQ(SaveManager::GetInt("PlanetKeys", 99), read) << stored;
  }
  EXPECT_EQ(log.Errors(), 0);

  // Values no integer can hold, or of another kind, come from a changed file: the default, with a line.
  for (float huge : {2147483648.0f, 1e30f, -1e30f}) {
    Prefs::SetFloat("PlanetKeys", huge);
    EXPECT_EQ(SaveManager::GetInt("PlanetKeys", 99), 99) << huge;
  }
  // 3 would fit, but this name is stored as a float, so an integer entry is refused for its kind.
  Prefs::SetInt("PlanetKeys", 3);
  EXPECT_EQ(SaveManager::GetInt("PlanetKeys", 99), 99);
  EXPECT_GE(log.Errors(), 1);
}

}  // namespace
