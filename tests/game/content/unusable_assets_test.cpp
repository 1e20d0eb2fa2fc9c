// Authored files with a field of the wrong kind or a number out of range: each loader names the asset
// on its first use, hands back nothing (or the entry's default) and the game carries on; nothing throws.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/log.h"
#include "engine/motion/animation_clip.h"
#include "engine/motion/animator_controller.h"
#include "engine/motion/skeleton_data.h"
#include "game/content/mixup_board_template.h"
#include "game/content/so_level.h"
#include "tests/game/content/fixture_resources.h"

namespace {

// Gives loaders files that are valid JSON but hold a value they cannot use, and checks how the
// failure is reported and remembered. Each case of the parameterised test pairs the file's text
// with a function that calls one loader; the test writes the file, calls the loader three times
// and compares error counts. Two separate tests cover a catalogue with bad entries, which still
// loads, and a file that does not exist. All of them rely on a new resource root, and on writing a
// file before its first load.
struct UnusableAsset {
  const char* name;
  // Also the text searched for in the log, so the error has to contain it.
  std::string path;  // resource path of the file the case writes
  const char* json;
  // Returning a plain bool lets loaders of different asset types share one test body.
  std::function<bool()> loads;  // whether the loader handed back an asset
};
// Found by the test framework through the argument's namespace, so a failing case is shown by its
// name and not as raw bytes.
void PrintTo(const UnusableAsset& asset, std::ostream* out) { *out << asset.name; }

class UnusableAssetTest : public ::testing::TestWithParam<UnusableAsset> {
 protected:
  content_tests::FixtureResources res;
  engine::Log::Capture log;
};

TEST_P(UnusableAssetTest, IsNamedOnceAndLeftOutWithoutThrowing) {
  const UnusableAsset& asset = GetParam();
  // Parsing here stops a case with broken JSON before the loader runs, so what the loader meets is
  // always a bad value, not bad syntax.
  res.Json(asset.path, nlohmann::json::parse(asset.json));
  int linesAfterFirstUse = 0;
  for (int use = 0; use < 3; ++use) {
    // Starts as true, so a loader that throws also fails the next check and cannot pass for one
    // that returned nothing.
    bool loaded = true;
    EXPECT_NO_THROW(loaded = asset.loads());
    EXPECT_FALSE(loaded);
    // One use may log several lines, so the later uses are compared with this count and not with a
    // fixed number.
    if (use == 0) linesAfterFirstUse = log.Errors();
  }
  EXPECT_GE(log.Count(asset.path, engine::LogLevel::Error), 1);
  EXPECT_EQ(log.Errors(), linesAfterFirstUse);  // later uses neither retry nor log again
}

// The numbers overflow in different ways. 1e30 is beyond any integer type here, while
// 1099511627776 is 2 to the 40th and would become 0 if cut to 32 bits, which could pass for a real
// level number. The last argument turns each case's name into the test's name, so the names must
// be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Loaders, UnusableAssetTest,
    ::testing::Values(
        UnusableAsset{"ClipPropertyANumber", "Anim/broken_clip", R"({"tracks": [{"property": 5, "keys": []}]})",
                      [] { return engine::AnimationClip::Load("Anim/broken_clip") != nullptr; }},
        UnusableAsset{"ControllerSpeedAText", "Anim/broken_controller", R"({"states": [{"name": "Idle", "speed": "fast"}]})",
                      [] { return engine::AnimatorController::Load("Anim/broken_controller") != nullptr; }},
        UnusableAsset{"SkeletonPivotTexts", "Anim/broken_skeleton", R"({"bones": [{"name": "root", "pivot": ["a", "b"]}]})",
                      [] { return engine::SkeletonData::Load("Anim/broken_skeleton") != nullptr; }},
        UnusableAsset{"TemplateNameANumber", "MixupTemplates/broken", R"({"name": 7, "pieces": []})",
                      [] { return engine::Resources::Load<content::MixupBoardTemplate>("MixupTemplates/broken") != nullptr; }},
        UnusableAsset{"TemplateLevelFarPastInt", "MixupTemplates/huge", R"({"level": 1e30, "pieces": []})",
                      [] { return engine::Resources::Load<content::MixupBoardTemplate>("MixupTemplates/huge") != nullptr; }},
        UnusableAsset{"LevelNumberPast32Bits", "Levels/Jigsaw/huge", R"({"GameType": 3, "levelNum": 1099511627776})",
                      [] { return engine::Resources::Load<content::SOLevel>("Levels/Jigsaw/huge") != nullptr; }},
        UnusableAsset{"LevelIconANumber", "Levels/Jigsaw/icon", R"({"GameType": 3, "levelIcon": {"a": 1}})",
                      [] { return engine::Resources::Load<content::SOLevel>("Levels/Jigsaw/icon") != nullptr; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UnusableCatalogueTest, AGameTypeFarPastIntIsNamedAndTheEntryKeepsItsPlace) {
  content_tests::FixtureResources res;
  engine::Log::Capture log;
  // Entry 0 has a number out of range, entry 1 has text, and entry 2 is valid.
  res.Json("Configs/SOLevelsContainer", nlohmann::json::parse(R"({"levels": [{"GameType": 1e30, "levels": []},
      {"GameType": "two", "levels": []}, {"GameType": 3, "levels": []}]})"));
  std::shared_ptr<content::SOLevelsContainer> catalogue;
  EXPECT_NO_THROW(catalogue = content::SOLevelsContainer::Instance());
  ASSERT_TRUE(catalogue);
  ASSERT_EQ(catalogue->levels.size(), 3u);
  // An entry whose type cannot be read takes the type of its place, index plus one, so entry 0 is
  // type 1 and entry 1 is type 2.
  EXPECT_EQ(catalogue->levels[0].GameType, shell::GameType(1));
  EXPECT_EQ(catalogue->levels[1].GameType, shell::GameType(2));
  // One line for each bad entry; the valid third adds none.
  EXPECT_EQ(log.Count("GameType that is not a whole number", engine::LogLevel::Error), 2);
}

}  // namespace

namespace {

TEST(MissingAssetTest, IsLoggedOnceForTheRunAndFoundAgainOnceUnloaded) {
  content_tests::FixtureResources res;
  engine::Log::Capture log;
  // Without a remembered failure, 17 loads would log 17 errors.
  for (int use = 0; use < 17; ++use) EXPECT_FALSE(engine::Resources::Load<engine::TextAsset>("Backgrounds/MenuBG"));
  EXPECT_EQ(log.Count("Backgrounds/MenuBG", engine::LogLevel::Error), 1);

  // Unloading the path forgets the failure, so a file put there later is read.
  res.Json("Backgrounds/MenuBG", nlohmann::json::object());
  engine::Resources::Unload("Backgrounds/MenuBG");
  EXPECT_TRUE(engine::Resources::Load<engine::TextAsset>("Backgrounds/MenuBG"));
}

}  // namespace
