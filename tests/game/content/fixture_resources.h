// A small resource tree of its own for one test: records, pictures and configuration assets written
// by the test, so that the catalogue's rules are checked independently of what the bake produced.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/gfx/png_codec.h"
#include "engine/platform/resources.h"
#include "game/content/content_loaders.h"
#include "game/content/drop_on_pieces_level_data.h"
#include "game/content/icons_container.h"
#include "game/content/put_in_puzzle_level_data.h"
#include "game/content/so_levels_container.h"
#include "tests/support/temp_folder.h"

namespace content_tests {

class FixtureResources {
 public:
  FixtureResources() {
    engine::Resources::SetRoot(root_);
    ResetAssets();
    // Tests load records straight through Resources, which knows the content types only once registered.
    content::ContentLoaders::Register();
  }
  ~FixtureResources() {
    ResetAssets();
    engine::Resources::SetRoot(PLAYROOM_RES_DIR);
  }
  FixtureResources(const FixtureResources&) = delete;
  FixtureResources& operator=(const FixtureResources&) = delete;

  const std::filesystem::path& Root() const { return root_; }

  /// Writes `doc` at resource path `path` (".json" added).
  void Json(const std::string& path, const nlohmann::json& doc) const {
    const auto file = root_ / (path + ".json");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << doc.dump();
  }
  /// Writes a `w` x `h` PNG of one colour at resource path `path`.
  void Png(const std::string& path, int w = 4, int h = 4, engine::Color32 c = {200, 40, 40, 255}) const {
    const auto file = root_ / (path + ".png");
    std::filesystem::create_directories(file.parent_path());
    ASSERT_TRUE(engine::PngCodec::Save(engine::Texture(w, h, c), file));
  }

 private:
  static void ResetAssets() {
    content::SOLevelsContainer::ResetInstance();
    content::IconsContainer::ResetInstance();
    content::DropOnPiecesLevelData::ResetInstance();
    content::PutInPuzzleLevelData::ResetInstance();
  }
  testing_support::TempFolder folder_{"res"};
  const std::filesystem::path root_ = folder_.Path();
};

}  // namespace content_tests
