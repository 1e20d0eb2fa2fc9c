// Checks on the baked pictures themselves, for every baked level: what the painting game needs of its
// zone maps and line drawings, that painting-puzzle pieces are flat and big, that jigsaw quarters make up their picture exactly, that Mixup pieces
// sit on their silhouette, and that every put-in level has three pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/platform/resources.h"
#include "game/content/drop_on_pieces_level_data.h"
#include "game/content/painting_level_data.h"
#include "game/content/so_jigsaw.h"
#include "game/content/so_levels_container.h"
#include "game/content/so_painting.h"
#include "tests/game/content/baked_content.h"

namespace {

using content::SOLevelsContainer;
using content_tests::BakedPng;
using engine::Color32;

class BakedPicturesTest : public ::testing::Test {
 protected:
  BakedPicturesTest() {
    engine::Resources::SetRoot(PLAYROOM_RES_DIR);
    SOLevelsContainer::ResetInstance();
    catalogue = SOLevelsContainer::Instance();
  }
  ~BakedPicturesTest() override { SOLevelsContainer::ResetInstance(); }

  template <class T>
  std::vector<std::shared_ptr<T>> Records(int game) {
    std::vector<std::shared_ptr<T>> out;
    if (catalogue)
      for (const auto& r : catalogue->GetAllLevels(game))
        if (auto t = std::dynamic_pointer_cast<T>(r)) out.push_back(t);
    return out;
  }

  std::shared_ptr<SOLevelsContainer> catalogue;
};

bool IsOutline(Color32 z) { return z.r == 0 && z.g == 0 && z.b == 0; }

TEST_F(BakedPicturesTest, ZoneMapsHoldOnlyTheirZoneColoursBlackAndTransparent) {
  auto levels = Records<content::SOPainting>(shell::Painting);
  ASSERT_FALSE(levels.empty());
  for (const auto& level : levels) {
    if (level->kind == content::PaintingKind::Puzzle) continue;  // pieces, no zone map
    SCOPED_TRACE("painting level " + level->Name());
    std::set<std::uint32_t> allowed = {Color32{0, 0, 0, 255}.Word(), Color32{0, 0, 0, 0}.Word()};
    for (const engine::Color& z : level->Zones) {
      const Color32 c = engine::ToColor32(z);
      EXPECT_EQ(c.a, 255) << "zone colours are opaque";
      EXPECT_FALSE(IsOutline(c)) << "black is the outline";
      allowed.insert(c.Word());
    }
    // The painter keeps a stroke inside its zone with a tolerance of 34 a channel.
    for (std::size_t i = 0; i < level->Zones.size(); ++i)
      for (std::size_t j = i + 1; j < level->Zones.size(); ++j) {
        const Color32 a = engine::ToColor32(level->Zones[i]), b = engine::ToColor32(level->Zones[j]);
        EXPECT_TRUE(std::abs(a.r - b.r) > 34 || std::abs(a.g - b.g) > 34 || std::abs(a.b - b.b) > 34);
      }
    auto zones = BakedPng("ColorZones/" + level->Name() + "_color");
    ASSERT_TRUE(zones);
    std::set<std::uint32_t> seen;
    int stray = 0;
    std::uint32_t last = 0;  // neighbours share their colour: look the set up only on a change
    for (Color32 p : zones->Pixels()) {
      if (p.Word() == last) continue;
      last = p.Word();
      if (!allowed.count(last)) ++stray;
      seen.insert(last);
    }
    EXPECT_EQ(stray, 0) << "pixels of other colours (antialiasing?)";
    EXPECT_GE(seen.size(), 3u) << "a zone map shows zones, outlines and the outside";
  }
}

TEST_F(BakedPicturesTest, LineDrawingsHaveNoNearWhitePixelTheBrushCannotReach) {
  auto levels = Records<content::SOPainting>(shell::Painting);
  ASSERT_FALSE(levels.empty());
  for (const auto& level : levels) {
    if (level->kind == content::PaintingKind::Puzzle) continue;  // no brush on a painting puzzle
    SCOPED_TRACE("painting level " + level->Name());
    auto line = BakedPng("OutLines/p_" + level->Name());
    auto zones = BakedPng("ColorZones/" + level->Name() + "_color");
    ASSERT_TRUE(line && zones);
    ASSERT_EQ(line->Width(), 1024);
    ASSERT_EQ(line->Height(), 1024);
    int unreachableWhite = 0, whiteOutside = 0, regionPixels = 0, whiteRegionPixels = 0;
    for (std::size_t i = 0; i < line->Pixels().size(); ++i) {
      const Color32 p = line->Pixels()[i], z = zones->Pixels()[i];
      const float lum = 0.2126f * p.r + 0.7152f * p.g + 0.0722f * p.b;  // alpha ignored, as the game does
      const bool paintable = z.a > 10 && !IsOutline(z);
      if (!paintable && lum > 245) ++unreachableWhite;
      if (z.a == 0 && p.a == 0 && (p.r || p.g || p.b)) ++whiteOutside;
      if (paintable) {
        ++regionPixels;
        whiteRegionPixels += p.a == 255 && lum > 250;
      }
    }
    EXPECT_EQ(unreachableWhite, 0) << "the completion check would never see the picture finished";
    EXPECT_EQ(whiteOutside, 0) << "transparent pixels must not carry a colour";
    EXPECT_GT(whiteRegionPixels, regionPixels * 9 / 10) << "regions are white to be coloured";
    EXPECT_EQ(line->GetPixel(0, 0).a, 0) << "the outside is transparent";
  }
}

// A painting-puzzle piece is one flat colour (so the piece's colour is found from any opaque pixel), the
// colours are the record's palette, no colour serves more than two pieces, and every piece is at least
// 150 px (120 layout units at the board's smallest scale) on its shorter side.
TEST_F(BakedPicturesTest, PaintingPuzzlePiecesAreFlatBigAndOfFewSharedColours) {
  int boards = 0;
  for (const auto& level : Records<content::SOPainting>(shell::Painting)) {
    if (level->kind != content::PaintingKind::Puzzle) continue;
    SCOPED_TRACE("painting level " + level->Name());
    ++boards;
    auto board = content::PaintingLevelData::GetLevel(level->levelNum);
    ASSERT_TRUE(board);
    ASSERT_EQ(board->pieces.size(), level->Colors.size()) << "the record lists each piece's colour";
    std::vector<std::uint32_t> colours;
    for (std::size_t k = 0; k < board->pieces.size(); ++k) {
      SCOPED_TRACE(board->pieces[k].name);
      auto piece = BakedPng(board->pieces[k].sprite.Path());
      ASSERT_TRUE(piece);
      EXPECT_GE(std::min(piece->Width(), piece->Height()), 150);
      EXPECT_EQ(piece->Width(), int(board->pieces[k].size.x));
      std::set<std::uint32_t> opaque;
      for (Color32 p : piece->Pixels())
        if (p.a == 255) opaque.insert(p.Word());
      ASSERT_EQ(opaque.size(), 1u) << "one flat colour";
      EXPECT_EQ(*opaque.begin(), engine::ToColor32(level->Colors[k]).Word());
      colours.push_back(*opaque.begin());
    }
    for (std::uint32_t c : colours) EXPECT_LE(std::count(colours.begin(), colours.end(), c), 2);
  }
  EXPECT_EQ(boards, 12);
}

// An unfilled board shows each piece in one even faint tint: no pixel of the board lies under two pieces
// (a part that a later one covers, the wall under the roof, is baked without the covered part).
TEST_F(BakedPicturesTest, NoPixelOfAPaintingPuzzleBoardLiesUnderTwoPieces) {
  for (const auto& level : Records<content::SOPainting>(shell::Painting)) {
    if (level->kind != content::PaintingKind::Puzzle) continue;
    SCOPED_TRACE("painting level " + level->Name());
    auto board = content::PaintingLevelData::GetLevel(level->levelNum);
    ASSERT_TRUE(board);
    const int w = int(board->size.x), h = int(board->size.y);
    std::vector<std::uint8_t> under(std::size_t(w) * h, 0);
    int twice = 0;
    for (const auto& piece : board->pieces) {
      auto picture = BakedPng(piece.sprite.Path());
      ASSERT_TRUE(picture) << piece.name;
      // The home is the piece's centre from the board's centre, y up, as the texture's rows are.
      const int x0 = int(std::lround(piece.home.x - picture->Width() / 2.0 + w / 2.0));
      const int y0 = int(std::lround(piece.home.y - picture->Height() / 2.0 + h / 2.0));
      for (int y = 0; y < picture->Height(); ++y)
        for (int x = 0; x < picture->Width(); ++x) {
          if (picture->GetPixel(x, y).a == 0) continue;
          const int bx = x0 + x, by = y0 + y;
          ASSERT_TRUE(bx >= 0 && by >= 0 && bx < w && by < h) << piece.name << " reaches off the board";
          if (under[std::size_t(by) * w + bx]++ == 1) ++twice;
        }
    }
    EXPECT_EQ(twice, 0) << "pixels under two pieces, their faint tints drawn over each other";
  }
}

TEST_F(BakedPicturesTest, JigsawQuartersTileTheWholePictureExactly) {
  auto levels = Records<content::SOJigsaw>(shell::Jigsaw);
  ASSERT_FALSE(levels.empty());
  for (const auto& level : levels) {
    SCOPED_TRACE("jigsaw level " + level->Name());
    auto play = std::dynamic_pointer_cast<content::SOJigsaw>(SOLevelsContainer::GetLevel(shell::Jigsaw,
                                                                                          level->levelNum - 1, true));
    ASSERT_TRUE(play);
    auto whole = play->AllImage.Get();
    ASSERT_TRUE(whole);
    const engine::Texture& all = *whole->texture;
    std::vector<int> cover(std::size_t(all.Width()) * all.Height(), 0);
    int mismatched = 0;
    const content::SpriteRef* quarters[4] = {&play->TopLeft, &play->TopRight, &play->BottomLeft, &play->BottomRight};
    for (int q = 0; q < 4; ++q) {
      auto sprite = quarters[q]->Get();
      ASSERT_TRUE(sprite);
      const engine::Texture& piece = *sprite->texture;
      const engine::Rect r = play->pieceRects[std::size_t(q)];
      ASSERT_EQ(piece.Width(), int(r.width));
      ASSERT_EQ(piece.Height(), int(r.height));
      for (int y = 0; y < piece.Height(); ++y)
        for (int x = 0; x < piece.Width(); ++x) {
          const Color32 p = piece.GetPixel(x, y);
          if (p.a == 0) continue;
          const int wx = int(r.x) + x, wy = int(r.y) + y;
          ASSERT_TRUE(wx >= 0 && wy >= 0 && wx < all.Width() && wy < all.Height());
          ++cover[std::size_t(wy) * all.Width() + wx];
          if (!(p == all.GetPixel(wx, wy))) ++mismatched;
        }
    }
    EXPECT_EQ(mismatched, 0) << "a quarter shows other pixels than the whole picture";
    EXPECT_EQ(std::count(cover.begin(), cover.end(), 1), std::ptrdiff_t(cover.size()))
        << "every pixel of the picture belongs to exactly one quarter";
    EXPECT_EQ(all.GetPixel(0, 0).a, 255) << "the whole picture is opaque: subject over its scenery";
    auto bg = play->Background.Get();
    ASSERT_TRUE(bg);
    // A background is soft: its lightest and darkest pixels stay close together.
    float lo = 255, hi = 0;
    for (Color32 p : bg->texture->Pixels()) {
      const float lum = 0.2126f * p.r + 0.7152f * p.g + 0.0722f * p.b;
      lo = std::min(lo, lum);
      hi = std::max(hi, lum);
    }
    EXPECT_LT(hi - lo, 60) << "the background is low in contrast";
  }
}

TEST_F(BakedPicturesTest, MixupPiecesSitOnTheSilhouetteAtTheirHomes) {
  const auto levels = catalogue ? catalogue->GetAllLevels(shell::Merge) : std::vector<std::shared_ptr<content::SOLevel>>{};
  int boards = 0;
  for (const auto& level : levels) {
    if (!level) continue;
    SCOPED_TRACE("Mixup level " + level->Name());
    auto board = content::DropOnPiecesLevelData::GetLevel(level->levelNum + 1);
    ASSERT_TRUE(board);
    ++boards;
    auto silhouette = board->silhouette.Get();
    ASSERT_TRUE(silhouette);
    const engine::Texture& s = *silhouette->texture;
    for (const auto& piece : board->pieces) {
      auto sprite = piece.sprite.Get();
      ASSERT_TRUE(sprite);
      const engine::Texture& t = *sprite->texture;
      // Home is the piece's centre from the board's centre, y up; textures are y up from the bottom.
      const int x0 = int(board->size.x / 2 + piece.home.x - t.Width() / 2.0f);
      const int y0 = int(board->size.y / 2 + piece.home.y - t.Height() / 2.0f);
      int opaque = 0, onSilhouette = 0;
      for (int y = 0; y < t.Height(); ++y)
        for (int x = 0; x < t.Width(); ++x)
          if (t.GetPixel(x, y).a > 128) {
            ++opaque;
            onSilhouette += s.GetPixel(x0 + x, y0 + y).a > 0;
          }
      EXPECT_GT(opaque, 0) << piece.name;
      EXPECT_EQ(onSilhouette, opaque) << piece.name << " lies outside the silhouette at its home";
    }
  }
  EXPECT_GT(boards, 0);
}

TEST_F(BakedPicturesTest, EveryPutInLevelHasAtLeastThreeDifferentPictures) {
  const auto planned = content_tests::LevelPictures(shell::PutIn);
  int levels = 0;
  for (std::size_t i = 0; i < planned.size(); ++i) {
    if (!content_tests::LevelDrawable(planned[i])) continue;
    ++levels;
    const std::string folder = "PutinImages/" + std::to_string(i + 1);
    auto pictures = engine::Resources::LoadAll<engine::Sprite>(folder);
    EXPECT_GE(pictures.size(), 3u) << folder;
    EXPECT_EQ(std::set<std::string>(planned[i].begin(), planned[i].end()).size(), planned[i].size())
        << "level " << i + 1 << " repeats a picture";
    engine::Resources::UnloadUnused();
  }
  EXPECT_GT(levels, 0);
}

}  // namespace
