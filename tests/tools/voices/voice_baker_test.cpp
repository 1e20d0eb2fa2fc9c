// The voice bake on small word tables of its own: which clips it speaks, what it leaves to the English
// fallback, how it survives broken tables, and that it is deterministic and redoes only what changed.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/temp_folder.h"
#include "tools/voices/voice_baker.h"

namespace {

namespace fs = std::filesystem;
using voices::VoiceBaker;

class VoiceBakerTest : public ::testing::Test {
 protected:
  VoiceBakerTest() {
    fs::create_directories(root / "names");
    request.names = root / "names";
    request.levels = root / "mixup.json";
    request.out = root / "Sounds";
    request.workers = 4;
    // English and German as the game has them, and a language espeak-ng has no voice for.
    const auto game = VoiceBaker::GameLanguages();
    request.languages = {game[0], game[1], {"xx", {.voice = "no-such-voice"}}};
    Write("names/en.json", R"({"car": "Car", "sun": {"word": "Sun", "say": "sun"}, "odd": 5})");
    Write("names/de.json", R"({"car": "Auto"})");
    Write("names/xx.json", R"({"car": "Car", "sun": "Sun"})");
    Write("mixup.json", Levels({"car", "sun", "car"}));
  }
  static std::string Levels(std::initializer_list<const char*> pictures) {
    std::string s = R"({"game": "Merge", "levels": [)";
    for (const char* p : pictures) s += std::string(s.back() == '[' ? "" : ", ") + R"({"picture": ")" + p + "\"}";
    return s + "]}";
  }
  void Write(const std::string& file, const std::string& text) const { std::ofstream(root / file) << text; }
  std::string Clip(const fs::path& out, const std::string& key) const {
    std::ifstream in(out / (key + ".ogg"), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }

  testing_support::TempFolder folder{"voices"};
  const fs::path root = folder.Path();
  voices::VoiceBakeRequest request;
};

TEST_F(VoiceBakerTest, SpeaksEachDrawingOnceAndLeavesGapsToTheEnglishClip) {
  const auto r = VoiceBaker::Bake(request);
  EXPECT_EQ(r.baked, 3);
  EXPECT_EQ(r.missing, 3) << "de has no word for sun; xx has no voice for either";
  EXPECT_EQ(r.failed, 0);
  struct Case {
    const char* key;
    bool exists;
  };
  for (const Case& c : {Case{"en/Voice_car", true}, Case{"en/Voice_sun", true}, Case{"de/Voice_car", true},
                        Case{"de/Voice_sun", false}, Case{"xx/Voice_car", false}, Case{"en/Voice_odd", false}}) {
    EXPECT_EQ(fs::exists(request.out / (std::string(c.key) + ".ogg")), c.exists) << c.key;
    if (c.exists) {
      EXPECT_GT(Clip(request.out, c.key).size(), 2000u) << c.key << " is too short to hold a word";
    }
  }
  EXPECT_NE(Clip(request.out, "en/Voice_car"), Clip(request.out, "de/Voice_car")) << "each language its own word";
}

TEST_F(VoiceBakerTest, RebakesOnlyChangedWordsWithTheSameBytesWhateverElseIsSpoken) {
  ASSERT_EQ(VoiceBaker::Bake(request).baked, 3);
  const std::string car = Clip(request.out, "en/Voice_car"), sun = Clip(request.out, "en/Voice_sun");

  auto again = VoiceBaker::Bake(request);
  EXPECT_EQ(again.baked, 0);
  EXPECT_EQ(again.upToDate, 3);

  Write("names/de.json", R"({"car": "Wagen"})");
  again = VoiceBaker::Bake(request);
  EXPECT_EQ(again.baked, 1) << "only the changed word is spoken again";
  EXPECT_EQ(Clip(request.out, "en/Voice_car"), car);

  // Another folder, only the sun, spoken first: the same bytes as among the others.
  Write("mixup.json", Levels({"sun"}));
  const fs::path elsewhere = root / "Elsewhere";
  auto alone = request;
  alone.out = elsewhere;
  ASSERT_EQ(VoiceBaker::Bake(alone).baked, 1);
  EXPECT_EQ(Clip(elsewhere, "en/Voice_sun"), sun) << "a clip's bytes depend on its word alone";

  // The car left the levels: its clips go too.
  VoiceBaker::Bake(request);
  EXPECT_FALSE(fs::exists(request.out / "en/Voice_car.ogg"));
  EXPECT_FALSE(fs::exists(request.out / "de/Voice_car.ogg"));
  EXPECT_TRUE(fs::exists(request.out / "en/Voice_sun.ogg"));
}

TEST_F(VoiceBakerTest, BrokenTablesAndLevelsAreReportedWithoutLosingTheRest) {
  // No English table: the fallback still speaks every drawing, by its file name.
  fs::remove(root / "names/en.json");
  Write("names/de.json", "{ not json");
  Write("mixup.json", Levels({"fire_truck"}));
  auto r = VoiceBaker::Bake(request);
  EXPECT_EQ(r.failed, 0);
  EXPECT_EQ(r.baked, 1);
  EXPECT_TRUE(fs::exists(request.out / "en/Voice_fire_truck.ogg"));
  EXPECT_FALSE(fs::exists(request.out / "de/Voice_fire_truck.ogg"));

  Write("mixup.json", "[1, 2");
  r = VoiceBaker::Bake(request);
  EXPECT_EQ(r.failed, 1) << "a level file that cannot be read fails the bake";
  EXPECT_TRUE(fs::exists(request.out / "en/Voice_fire_truck.ogg")) << "and removes nothing";
}

}  // namespace
