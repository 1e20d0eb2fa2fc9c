// The level catalogue's rules on a resource tree of the test's own: record paths, numbering with
// empty slots, icons loaded and unloaded, put-in pictures per level, board templates by number and
// background loads that complete on the next frame.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "game/content/resources_manager.h"
#include "game/content/so_jigsaw.h"
#include "game/content/so_painting.h"
#include "tests/game/content/fixture_resources.h"
#include "tests/support/engine_fixture.h"

namespace {

using content::SOLevelsContainer;
using content_tests::FixtureResources;

// Builds small resource trees of JSON records and PNG files, then loads them through the real
// catalogue, icon and template code. The resource root and the configuration assets are global, so
// each test writes its files before the first call that reads them, and the fixture resets both
// around it. Level lookups take an index from zero while record paths and levelNum count from 1,
// so index 0 reads record 1. Where unloading matters, sprites are watched through weak pointers,
// which keep nothing alive themselves. Background requests need a running frame loop and have a
// fixture of their own.
nlohmann::json Record(int game, int n) { return {{"GameType", game}, {"levelNum", n}}; }

class LevelCatalogueTest : public ::testing::Test {
 protected:
  // Constructed before the log capture, so lines written while the loaders register are not
  // counted by the tests.
  FixtureResources res;
  engine::Log::Capture log;
};

TEST_F(LevelCatalogueTest, JigsawRecordsComeFromThePlayPathOrTheLevelScreenPath) {
  nlohmann::json play = Record(shell::Jigsaw, 1);
  // Only the play record gets this field. It is checked as a path, so no picture has to exist for
  // it.
  play["AllImage"] = "JigsawImages/1/all";
  res.Json("JigsawLevels/1", play);
  res.Json("JigsawBG/1", Record(shell::Jigsaw, 1));

  // The last argument chooses the folder, true for JigsawLevels and false for JigsawBG, and index
  // 0 becomes record 1 in both.
  auto forPlay = SOLevelsContainer::GetLevel(shell::Jigsaw, 0, true);
  auto forScreen = SOLevelsContainer::GetLevel(shell::Jigsaw, 0, false);
  ASSERT_TRUE(forPlay && forScreen);
  EXPECT_EQ(forPlay->ResourcePath(), "JigsawLevels/1");
  EXPECT_EQ(forScreen->ResourcePath(), "JigsawBG/1");
  EXPECT_EQ(std::dynamic_pointer_cast<content::SOJigsaw>(forPlay)->AllImage.Path(), "JigsawImages/1/all");
  EXPECT_TRUE(std::dynamic_pointer_cast<content::SOJigsaw>(forScreen)) << "a jigsaw record is an SOJigsaw";

  // A missing record is an empty result, and the log names the path that was tried.
  EXPECT_FALSE(SOLevelsContainer::GetLevel(shell::Jigsaw, 1, true)) << "no level 2";
  EXPECT_TRUE(log.Contains("JigsawLevels/2"));
}

TEST_F(LevelCatalogueTest, RecordsAreNumberedByTheirPlaceEvenAfterAnEmptySlot) {
  // Each file claims number 99 on purpose, so a correct number below can only come from the
  // record's place in the list.
  for (int n : {1, 2, 4}) res.Json("PaintingBG/" + std::to_string(n), Record(shell::Painting, 99));
  res.Json("MergeBG/1", Record(shell::Merge, 1));
  // The empty lists are written as json::array() because plain braces would produce null. The null
  // inside the Painting list is the empty slot, at index 2.
  res.Json("Configs/SOLevelsContainer",
           {{"levels",
             {{{"GameType", 1}, {"levels", {"MergeBG/1"}}},
              {{"GameType", 2}, {"levels", nlohmann::json::array()}},
              {{"GameType", 3}, {"levels", nlohmann::json::array()}},
              {{"GameType", 4}, {"levels", {"PaintingBG/1", "PaintingBG/2", nullptr, "PaintingBG/4"}}}}}});

  auto catalogue = SOLevelsContainer::Instance();
  ASSERT_TRUE(catalogue);
  EXPECT_EQ(catalogue->GetLevelCount(shell::Painting), 4) << "the empty slot counts";
  EXPECT_EQ(catalogue->GetLevelCount(shell::PutIn), 0);
  const auto& painting = catalogue->GetAllLevels(shell::Painting);
  EXPECT_EQ(painting[0]->levelNum, 1);
  EXPECT_EQ(painting[1]->levelNum, 2);
  EXPECT_FALSE(painting[2]);
  // Index 3 gives number 4. Counting only the records that exist would have given 3.
  EXPECT_EQ(painting[3]->levelNum, 4) << "numbers follow positions, not the count of records";
  EXPECT_TRUE(std::dynamic_pointer_cast<content::SOPainting>(painting[3]));
  EXPECT_EQ(catalogue->GetAllLevels(shell::Merge)[0]->GameType, shell::Merge);
}

TEST_F(LevelCatalogueTest, PaintingRecordCarriesPaletteZonesAndPictureSettings) {
  // One colour has no alpha digits and the other does, so both accepted lengths are read.
  res.Json("PaintingBG/3", {{"GameType", 4},
                            {"levelNum", 3},
                            {"Colors", {"#ff0000", "#00ff0080"}},
                            {"Zones", {"#3c8cdcff"}},
                            {"Scale", {0.5, 0.75}},
                            {"offset", {10, -4}},
                            {"mainImageScale", 0.9}});
  auto p = std::dynamic_pointer_cast<content::SOPainting>(SOLevelsContainer::GetLevel(shell::Painting, 2, false));
  ASSERT_TRUE(p);
  ASSERT_EQ(p->Colors.size(), 2u);
  // The last two digits are alpha: hex 80 is 128.
  EXPECT_EQ(engine::ToColor32(p->Colors[1]), (engine::Color32{0, 255, 0, 128}));
  // Hex 3c, 8c and dc are 60, 140 and 220.
  EXPECT_EQ(engine::ToColor32(p->Zones[0]), (engine::Color32{60, 140, 220, 255}));
  EXPECT_EQ(p->Scale, (engine::Vec2{0.5f, 0.75f}));
  EXPECT_EQ(p->offset, (engine::Vec2{10, -4}));
  EXPECT_FLOAT_EQ(p->mainImageScale, 0.9f);

  // With only the game type given, the remaining fields must fall back to the record's defaults.
  res.Json("PaintingBG/4", {{"GameType", 4}});
  auto defaults = std::dynamic_pointer_cast<content::SOPainting>(SOLevelsContainer::GetLevel(shell::Painting, 3, false));
  ASSERT_TRUE(defaults);
  EXPECT_EQ(defaults->Scale, (engine::Vec2{0.85f, 0.85f}));
  EXPECT_FLOAT_EQ(defaults->mainImageScale, 1);

  // One colour that cannot be read rejects the whole record, not just that entry.
  res.Json("PaintingBG/5", {{"GameType", 4}, {"Colors", {"red"}}});
  EXPECT_FALSE(SOLevelsContainer::GetLevel(shell::Painting, 4, false)) << "a malformed record loads as none";
  EXPECT_TRUE(log.Contains("PaintingBG/5"));
}

TEST_F(LevelCatalogueTest, LevelIconsLoadByGameAndTheLastOneIsUnloadedFirst) {
  res.Json("PaintingBG/2", Record(shell::Painting, 2));
  res.Json("JigsawBG/2", Record(shell::Jigsaw, 2));
  res.Json("MergeBG/2", Record(shell::Merge, 2));
  res.Json("PutInBG/2", Record(shell::PutIn, 2));
  // The outline and the zones are 8 pixels wide and the other pictures keep the default 4, so a
  // width shows which file was loaded.
  res.Png("OutLines/p_2", 8, 8);
  res.Png("SmallIcons/p2");
  res.Png("Icons/2");
  res.Png("PutinImages/2/1");
  res.Png("ColorZones/2_color", 8, 8);

  auto painting = std::dynamic_pointer_cast<content::SOPainting>(SOLevelsContainer::GetLevel(shell::Painting, 1, false));
  ASSERT_TRUE(painting);
  // The returned pointer is dropped at once, so the sprite stays alive only through the record and
  // the resource cache.
  std::weak_ptr<engine::Sprite> full = painting->GetOutLine(true);
  ASSERT_FALSE(full.expired());
  EXPECT_EQ(painting->tempSprite.Path(), "OutLines/p_2");
  EXPECT_EQ(full.lock()->texture->Width(), 8);
  // The outline and the icon share the one tempSprite slot, so asking for the second has to
  // release the first. A sprite still held elsewhere would not expire.
  auto small = painting->GetLevelIcon(false);
  EXPECT_TRUE(full.expired()) << "the full outline was unloaded before the icon was loaded";
  EXPECT_EQ(painting->tempSprite.Path(), "SmallIcons/p2");
  EXPECT_EQ(painting->GetZones()->Width(), 8);
  EXPECT_EQ(painting->GetPicture(true)->Width(), 8);

  auto mixup = SOLevelsContainer::GetLevel(shell::Merge, 1, false);
  EXPECT_EQ(mixup->GetLevelIcon(false)->name, "2");
  EXPECT_EQ(mixup->tempSprite.Path(), "Icons/2");
  auto putin = SOLevelsContainer::GetLevel(shell::PutIn, 1, false);
  // A put-in level has no icon file of its own here: picture 1 of its folder serves, hence the
  // name "1".
  EXPECT_EQ(putin->GetLevelIcon(false)->name, "1");
  EXPECT_EQ(putin->tempSprite.Path(), "PutinImages/2/1");

  auto jigsaw = SOLevelsContainer::GetLevel(shell::Jigsaw, 1, false);
  // Taken before the call, because an empty result alone would not show that nothing was added to
  // the cache.
  const std::size_t cached = engine::Resources::CachedCount();
  EXPECT_FALSE(jigsaw->GetLevelIcon(false));
  EXPECT_FALSE(jigsaw->tempSprite.IsSet());
  EXPECT_EQ(engine::Resources::CachedCount(), cached) << "nothing was loaded";

  // The record itself stays alive in this test, so the expiry below proves that Unload let go of
  // the sprite.
  std::weak_ptr<engine::Sprite> icon = mixup->tempSprite.Get();
  content::ResourcesManager::Unload(mixup);
  EXPECT_TRUE(icon.expired()) << "unloading a record drops the icon it held";
}

TEST_F(LevelCatalogueTest, PutInPicturesOfTheNextLevelReplaceTheLastOnes) {
  // The picture size depends on the level, 3 pixels for level 1 and 4 for level 2, so a width
  // tells whose picture it is.
  for (int n : {1, 2})
    for (int k : {1, 2, 3}) res.Png("PutinImages/" + std::to_string(n) + "/" + std::to_string(k), 2 + n, 2 + n);
  // An empty object is enough: the file only has to exist for the lookup, and the pictures are
  // found by level number.
  res.Json("Configs/PutInPuzzleLevelData", nlohmann::json::object());
  auto data = content::PutInPuzzleLevelData::Instance();
  ASSERT_TRUE(data) << "reached through the configuration-asset lookup";

  // Weak pointers, so the test does not keep level 1's pictures alive and hide a failure to unload
  // them.
  std::vector<std::weak_ptr<engine::Sprite>> first;
  for (const auto& s : data->GetLevelData(1)) first.push_back(s);
  ASSERT_EQ(first.size(), 3u);
  auto second = data->GetLevelData(2);
  ASSERT_EQ(second.size(), 3u);
  EXPECT_EQ(second[0]->texture->Width(), 4);
  for (const auto& w : first) EXPECT_TRUE(w.expired()) << "level 1's pictures were unloaded";
  // The list holds the current level's three pictures; if the earlier ones were still in it there
  // would be six.
  EXPECT_EQ(data->tempList.size(), 3u);
}

TEST_F(LevelCatalogueTest, MixupBoardTemplatesAreLoadedByNumber) {
  // The folder comes from this asset, so the templates below are read from Boards.
  res.Json("Configs/DropOnPiecesLevelData", {{"folder", "Boards"}});
  res.Json("Boards/m3", {{"level", 3},
                         {"clip", "Voice_car"},
                         {"targetColor", "#ffd23f"},
                         {"pieces", {{{"name", "part-body"}, {"sprite", "P/3/piece1"}, {"home", {8, -58}}, {"size", {836, 300}}}}}});
  // The index is one more than the template's number, so 4 reads m3 and 6 further down reads m5.
  auto board = content::DropOnPiecesLevelData::GetLevel(4);
  ASSERT_TRUE(board) << "index 4 is the template m3";
  EXPECT_EQ(board->clip, "Voice_car");
  ASSERT_EQ(board->pieces.size(), 1u);
  EXPECT_EQ(board->pieces[0].home, (engine::Vec2{8, -58}));
  EXPECT_EQ(board->pieces[0].sprite.Path(), "P/3/piece1");
  // Hex d2 is 210 and 3f is 63; without alpha digits the colour is opaque.
  EXPECT_EQ(engine::ToColor32(board->targetColor), (engine::Color32{255, 210, 63, 255}));

  res.Json("Boards/m5", {{"level", 5}, {"pieces", nlohmann::json::array()}});
  EXPECT_FALSE(content::DropOnPiecesLevelData::GetLevel(6)) << "a board without pieces is unusable";
  EXPECT_TRUE(log.Contains("no pieces"));
}

TEST_F(LevelCatalogueTest, IconsContainerLoadOrdersIconsByTheirLevelNumbers) {
  // The numbers are chosen so that text order would be wrong: as text, p10 comes before p2 and 12
  // before 3. Only the first and the last put-in level get an icon.
  for (const char* p : {"SmallIcons/p10", "SmallIcons/p2", "SmallIcons/p1", "Icons/12", "Icons/3",
                        "JigsawSmall/01", "JigsawSmall/02", "PutinIcons/1/1", "PutinIcons/44/1"})
    res.Png(p);
  // A container of the test's own, so no configuration file is needed and Load has to find the
  // icons itself.
  content::IconsContainer icons;
  icons.Load();
  EXPECT_TRUE(log.Contains("---Load"));
  auto names = [](const std::vector<content::SpriteRef>& list) {
    std::vector<std::string> out;
    for (const auto& r : list) out.push_back(r.Path());
    return out;
  };
  EXPECT_EQ(names(icons.DrawIcons), (std::vector<std::string>{"SmallIcons/p1", "SmallIcons/p2", "SmallIcons/p10"}));
  EXPECT_EQ(names(icons.MixupIcons), (std::vector<std::string>{"Icons/3", "Icons/12"}));
  EXPECT_EQ(names(icons.JigsawIcons), (std::vector<std::string>{"JigsawSmall/01", "JigsawSmall/02"}));
  ASSERT_EQ(icons.MatchemIcons.size(), 44u) << "one entry per put-in level";
  EXPECT_TRUE(icons.MatchemIcons[0].IsLoaded());
  EXPECT_FALSE(icons.MatchemIcons[1].IsLoaded()) << "a missing icon keeps its place";
  // Index 43 is level 44. Had the missing icons been skipped, this one would have moved to index
  // 1.
  EXPECT_TRUE(icons.MatchemIcons[43].IsLoaded());
}

TEST_F(LevelCatalogueTest, LoadedTileIconsLetGoOfTheirRendererCopiesAndPixelsWhileAGameRuns) {
  res.Png("SmallIcons/p1", 6, 6);
  res.Png("SmallIcons/p2", 6, 6);
  res.Json("Configs/IconsContainer", {{"DrawIcons", {"SmallIcons/p1", "SmallIcons/p2"}}});
  // Drops any container made earlier, so that Instance reads the configuration just written.
  content::IconsContainer::ResetInstance();
  auto icons = content::IconsContainer::Instance();
  ASSERT_TRUE(icons);
  // Get loads the first icon only; the second remains a path and must not be loaded by the
  // release.
  auto shown = icons->DrawIcons[0].Get()->texture;
  // Read before the release, so that the pixel read back from the file has something to be
  // compared with.
  const engine::Color32 corner = shown->GetPixel(0, 0);
  shown->rendererData = std::make_shared<engine::DeviceCopy>();  // as a renderer that drew it
  // The result counts the icons that were released, and only the first one had been loaded.
  EXPECT_EQ(content::ResourcesManager::ReleaseLevelIcons(), 1) << "the icon never loaded stays unloaded";
  EXPECT_EQ(shown->rendererData, nullptr);
  // The texture object itself survives, since the test still holds it; only its pixel memory is
  // gone.
  EXPECT_FALSE(shown->HasPixels());
  EXPECT_FALSE(icons->DrawIcons[1].IsLoaded());
  EXPECT_EQ(shown->GetPixel(0, 0), corner) << "read again from its file when next shown";
  content::IconsContainer::ResetInstance();
}

// Requests finish in the frame loop, not in the call that makes them, so these tests need an
// engine they can step.
class LevelAsyncTest : public testing_support::EngineFixture {
 protected:
  FixtureResources res;
};

TEST_F(LevelAsyncTest, BackgroundLoadCompletesOnTheNextFrameInRequestOrder) {
  res.Json("MergeBG/1", Record(shell::Merge, 1));
  res.Json("MergeBG/2", Record(shell::Merge, 2));
  std::vector<std::string> order;
  auto a = SOLevelsContainer::GetLevelAsync(shell::Merge, 0, false);
  auto b = SOLevelsContainer::GetLevelAsync(shell::Merge, 1, false);
  // Index 7 asks for record 8, which was never written. It must complete like the others, only
  // without an asset.
  auto missing = SOLevelsContainer::GetLevelAsync(shell::Merge, 7, false);
  // Listeners can be added after the requests are made because no request completes before the
  // next frame.
  for (auto* r : {&a, &b, &missing})
    (*r)->completed.AddListener([&](content::LevelLoadRequest& done) {
      order.push_back(done.Path() + (done.asset ? "" : " (none)"));
    });
  EXPECT_FALSE(a->isDone) << "not in the frame it was asked for";
  // Done returns a condition to be called later, hence the second pair of parentheses; it follows
  // the request's current state.
  EXPECT_FALSE(a->Done()());
  Step();
  EXPECT_TRUE(a->isDone && b->isDone && missing->isDone);
  EXPECT_EQ(order, (std::vector<std::string>{"MergeBG/1", "MergeBG/2", "MergeBG/8 (none)"}));
  EXPECT_EQ(a->asset->levelNum, 1);
  EXPECT_TRUE(a->Done()());
  // A further frame would add to the list if a finished request were still queued.
  Step();
  EXPECT_EQ(order.size(), 3u) << "each request completes once";
}

}  // namespace
