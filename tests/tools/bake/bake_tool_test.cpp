// The bake as the build runs it, on a small fixture library: what it writes where, how it reports a
// missing or broken drawing, and that it is deterministic and redoes only what changed.
#include <gtest/gtest.h>

#include "tests/tools/bake/bake_run.h"

namespace {

using bake_tests::BakeRun;

TEST(BakeToolTest, AMissingDrawingIsNamedAndOnlyItsLevelIsLeftOut) {
  BakeRun bake;
  auto r = bake.Run();
  // Without --strict a missing drawing is only reported, so the exit code is still 0.
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("missing drawing " + (bake.Pictures() / "ghost.svg").string()), std::string::npos)
      << r.output;

  const auto catalogue = bake.Json("Configs/SOLevelsContainer");
  ASSERT_TRUE(catalogue.is_object());
  // Entry 3 of the catalogue is Painting. Its second level uses the missing ghost drawing, so a
  // null stands at index 1 and PaintingBG/3 keeps its number.
  EXPECT_EQ(catalogue["levels"][3]["levels"],
            (nlohmann::json{"PaintingBG/1", nullptr, "PaintingBG/3"}))
      << "the level keeps its slot so the later ones keep their numbers";
  EXPECT_EQ(catalogue["levels"][0]["levels"], (nlohmann::json{"MergeBG/1", nullptr, "MergeBG/3"}))
      << "an empty slot in the level file stays empty";
  EXPECT_EQ(catalogue["levels"][2]["levels"], (nlohmann::json{"JigsawBG/1", "JigsawBG/2"}));
  // The icon list has its null at the same index as the level list, so an icon and its level can
  // be matched by position.
  EXPECT_EQ(bake.Json("Configs/IconsContainer")["DrawIcons"],
            (nlohmann::json{"SmallIcons/p1", nullptr, "SmallIcons/p3"}));
  EXPECT_EQ(bake.Json("Configs/IconsContainer")["JigsawIcons"], (nlohmann::json{"JigsawSmall/01", "JigsawSmall/02"}));

  for (const char* file : {"OutLines/p_1.png", "ColorZones/1_color.png", "SmallIcons/p1.png", "OutLines/p_3.png",
                           "JigsawImages/1/all.png", "JigsawImages/1/top_left.png", "JigsawLevels/2.json",
                           "MixupBoards/m1.json", "MixupPieces/3/piece2.png", "Icons/3.png", "PutinImages/1/3.png",
                           "PutinIcons/1/1.png", "PutInBG/1.json"})
    EXPECT_TRUE(std::filesystem::exists(bake.Out() / file)) << file;
  // The left-out level must leave no files of its own behind, while p_1 and p_3 on either side of
  // it exist.
  EXPECT_FALSE(std::filesystem::exists(bake.Out() / "OutLines/p_2.png"));

  const auto painting = bake.Json("PaintingBG/3");
  EXPECT_EQ(painting["mainImageScale"], 0.9);
  EXPECT_EQ(painting["Colors"].size(), 4u);
  EXPECT_EQ(painting["Zones"].size(), 3u) << "one zone per region";
  EXPECT_EQ(bake.Json("MixupBoards/m1")["targetColor"], "#3b8ee8ff");
  EXPECT_EQ(bake.Json("MixupBoards/m1")["pieces"].size(), 2u) << "one piece per part";
}

// Uses the same untouched fixtures as the test above, so the option alone turns the reported ghost
// drawing into a failing exit code.
TEST(BakeToolTest, StrictModeFailsOnAMissingDrawing) {
  BakeRun bake;
  EXPECT_NE(bake.Run("--strict").exitCode, 0);
}

TEST(BakeToolTest, ABrokenDrawingIsReportedWithoutStoppingTheRest) {
  BakeRun bake;
  // Neither the svg nor the g element is closed, so the file exists but cannot be parsed, which is
  // a different path from a drawing that is absent.
  bake.Write(bake.Pictures() / "boat.svg", "<svg><g class=\"part\">");
  auto r = bake.Run();
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_NE(r.output.find("boat.svg is not well-formed XML"), std::string::npos) << r.output;
  EXPECT_EQ(bake.Json("Configs/SOLevelsContainer")["levels"][3]["levels"][0], "PaintingBG/1");
  // The boat is the picture of painting 3, so index 2 becomes null just as a missing drawing would
  // make it, and painting 1 at index 0 is unaffected.
  EXPECT_TRUE(bake.Json("Configs/SOLevelsContainer")["levels"][3]["levels"][2].is_null());
}

TEST(BakeToolTest, TheSameSourcesBakeTheSameBytes) {
  BakeRun bake;
  // Two output folders make both runs bake from nothing; a second run into the same folder would
  // find its levels up to date and prove little. Each run uses two jobs, so the result must not
  // depend on which one finishes first.
  ASSERT_EQ(bake.Run("", "a").exitCode, 0);
  ASSERT_EQ(bake.Run("", "b").exitCode, 0);
  for (const char* file : {"OutLines/p_1.png", "ColorZones/3_color.png", "JigsawImages/2/bottom_right.png",
                           "MixupPieces/1/silhouette.png", "MixupBoards/m3.json", "Configs/SOLevelsContainer.json"}) {
    // Bytes returns an empty string for a missing file, and two missing files would compare equal
    // below.
    EXPECT_FALSE(bake.Bytes(file, "a").empty()) << file;
    EXPECT_EQ(bake.Bytes(file, "a"), bake.Bytes(file, "b")) << file;
  }
}

TEST(BakeToolTest, OnlyTheLevelsOfAChangedDrawingAreBakedAgain) {
  BakeRun bake;
  auto first = bake.Run();
  ASSERT_EQ(first.exitCode, 0);
  // Seven is the number of levels the fixtures can bake; the counts in the later runs add up to
  // it.
  EXPECT_NE(first.output.find("7 levels baked, 0 up to date"), std::string::npos) << first.output;

  auto again = bake.Run();
  EXPECT_NE(again.output.find("0 levels baked, 7 up to date"), std::string::npos) << again.output;

  // The boat serves painting 3, jigsaw 1, Mixup 3 and the put-in level.
  const std::string before = bake.Bytes("OutLines/p_3.png");
  std::string boat = bake.Read(bake.Pictures() / "boat.svg");
  // The search text includes the start of the d attribute to pick out one particular fill, but
  // only the 7 characters of the colour are replaced. If the fixture no longer holds that text,
  // find returns npos and replace throws, so the test fails instead of baking an unchanged
  // drawing.
  boat.replace(boat.find("#ffd23f\" d="), 7, "#4caf50");
  bake.Write(bake.Pictures() / "boat.svg", boat);
  auto changed = bake.Run();
  // The four levels that use the boat are baked again and the other three are kept: 4 + 3 = 7.
  EXPECT_NE(changed.output.find("4 levels baked, 3 up to date"), std::string::npos) << changed.output;
  EXPECT_EQ(bake.Bytes("OutLines/p_3.png"), before) << "the line drawing does not show the fill";
  EXPECT_NE(bake.Json("PaintingBG/3")["Zones"].size(), 0u);

  // A baked file that went missing is baked again.
  std::filesystem::remove(bake.Out() / "ColorZones/1_color.png");
  // No source changed here, so the bake has to notice the absent output itself, and only the one
  // level that owns it is redone.
  auto repaired = bake.Run();
  EXPECT_NE(repaired.output.find("1 levels baked"), std::string::npos) << repaired.output;
  EXPECT_TRUE(std::filesystem::exists(bake.Out() / "ColorZones/1_color.png"));
}

TEST(BakeToolTest, FilesOfARemovedLevelAreRemoved) {
  BakeRun bake;
  ASSERT_EQ(bake.Run().exitCode, 0);
  // Shows that the file was there after the first bake, so its absence later means it was removed
  // and not that it was never written.
  ASSERT_TRUE(std::filesystem::exists(bake.Out() / "OutLines/p_3.png"));
  // The list shrinks to a single level, so number 1 is still in use while the files of number 3 no
  // longer belong to any level.
  bake.Write(bake.Levels() / "painting.json", R"({ "game": "Painting", "levels": [ {"picture": "snowman"} ] })");
  ASSERT_EQ(bake.Run().exitCode, 0);
  EXPECT_FALSE(std::filesystem::exists(bake.Out() / "OutLines/p_3.png"));
  EXPECT_FALSE(std::filesystem::exists(bake.Out() / "PaintingBG/3.json"));
  EXPECT_TRUE(std::filesystem::exists(bake.Out() / "OutLines/p_1.png"));
}

// A painting puzzle needs 4 to 8 parts: the fixture's two-part snowman is named and left out, the brush
// page of the same drawing still bakes.
TEST(BakeToolTest, APaintingPuzzleOfTooFewPartsIsNamedAndLeftOut) {
  BakeRun bake;
  // The same picture appears twice: as level 1 with no kind, which gives the brush page, and as
  // level 2 with the puzzle kind. Only the second is held to the part count.
  bake.Write(bake.Levels() / "painting.json",
             R"({ "game": "Painting", "levels": [ {"picture": "snowman"}, {"kind": "puzzle", "picture": "snowman"} ] })");
  auto r = bake.Run();
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("Painting/2: snowman.svg has 2 parts; a painting puzzle needs 4 to 8 pieces"), std::string::npos)
      << r.output;
  EXPECT_TRUE(std::filesystem::exists(bake.Out() / "PaintingBG/1.json"));
  EXPECT_FALSE(std::filesystem::exists(bake.Out() / "PaintingBG/2.json"));
  EXPECT_FALSE(std::filesystem::exists(bake.Out() / "PaintingPuzzles/2.json"));
  // Strict mode also fails on a puzzle that was left out, not just on a missing drawing.
  EXPECT_NE(bake.Run("--strict").exitCode, 0);
}

TEST(BakeToolTest, MalformedLevelFilesStopTheBakeWithTheFileNamed) {
  // Each case breaks one thing: a put-in level with two pictures, a game that does not belong to
  // the file, a picture name that climbs out of its folder, text that is not JSON, and an unknown
  // kind. Unlike a bad drawing, these fail the run even without --strict.
  const std::pair<const char*, const char*> cases[] = {
      {"putin.json", R"({ "game": "PutIn", "levels": [ {"pictures": ["snowman", "boat"]} ] })"},
      {"jigsaw.json", R"({ "game": "Painting", "levels": [] })"},
      {"mixup.json", R"({ "game": "Merge", "levels": [ {"picture": "../secret"} ] })"},
      {"painting.json", "not json"},
      {"painting.json", R"({ "game": "Painting", "levels": [ {"kind": "sticker", "picture": "snowman"} ] })"},
  };
  for (const auto& [file, text] : cases) {
    SCOPED_TRACE(file);
    // A fresh fixture copy for each case keeps exactly one level file broken at a time, so the
    // name found in the output is that of the file under test.
    BakeRun bake;
    bake.Write(bake.Levels() / file, text);
    auto r = bake.Run();
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.output.find(file), std::string::npos) << r.output;
  }
}

}  // namespace
