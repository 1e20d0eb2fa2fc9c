/*
 * Renders each of a level's pictures at full size, then the first one again as a small icon, and
 * writes the level's record last, which refers to the pictures by path. The first render that
 * fails ends the bake through `out.Fail`.
 */
#include "tools/bake/putin_baker.h"

#include "game/shell/base/game_type.h"

namespace bake {
namespace {

constexpr int kPictureSize = 512;
constexpr int kPutInIconSize = 256;

}  // namespace

void PutinBaker::Bake(BakeContext& context, const LevelEntry& level, UnitWriter& out) {
  const std::string n = std::to_string(level.number);
  std::string error;
  for (std::size_t i = 0; i < level.pictures.size(); ++i) {
    auto picture = context.FullColour(level.pictures[i], kPictureSize, error);
    if (!picture) return out.Fail(error);
    // Pictures are numbered from 1, which the record's "levelIcon" path, ending in "/1", relies
    // on.
    out.Png("PutinImages/" + n + "/" + std::to_string(i + 1), *picture);
  }
  // The icon comes from `front()`, so a level needs at least one picture.
  auto icon = context.FullColour(level.pictures.front(), kPutInIconSize, error);
  if (!icon) return out.Fail(error);
  out.Png("PutinIcons/" + n + "/1", *icon);
  out.Json("PutInBG/" + n, {
                               {"name", n},
                               {"GameType", int(shell::PutIn)},
                               {"levelNum", level.number},
                               {"pictures", level.pictures},
                               {"levelIcon", "PutinImages/" + n + "/1"},
                               {"BG", ""},
                               {"LevelBG", ""},
                           });
}

}  // namespace bake
