// SOLevel: the record of one level of one game, baked as JSON at "<GameType>BG/<n>" (and for jigsaw
// play at "JigsawLevels/<n>"). Painting and jigsaw levels are the derived SOPainting and SOJigsaw.
// The record's name (its file name, the level number) names its pictures in the resources.
#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/gfx/sprite.h"
#include "game/content/sprite_ref.h"
#include "game/shell/base/game_type.h"

namespace content {

class SOLevel {
 public:
  virtual ~SOLevel() = default;

  /// The game the level belongs to.
  shell::GameType GameType = shell::Merge;
  /// The level's icon on the level screen.
  SpriteRef levelIcon;
  /// A background for the level screen's tile and for puzzle pieces; usually unset.
  SpriteRef BG;
  /// The Mixup game's background for this level; unset: the game's default.
  SpriteRef LevelBG;
  /// 1-based; set again by the catalogue from the record's place in its list.
  std::int32_t levelNum = 0;
  /// Runtime only: the last picture GetLevelIcon loaded, kept so that it can be unloaded.
  SpriteRef tempSprite;

  /// The asset's own name ("3"), which names its pictures.
  const std::string& Name() const { return name_; }
  /// The resource path it was loaded from ("PaintingBG/3").
  const std::string& ResourcePath() const { return resourcePath_; }

  /// Unloads the previous icon, then loads the full-size outline (`fullImage`) or the game's small
  /// icon (none for jigsaw levels), keeps it in tempSprite and returns it.
  std::shared_ptr<engine::Sprite> GetLevelIcon(bool fullImage);
  /// Unloads and forgets tempSprite.
  void Clean();
  /// Unloads every picture the record has loaded (here and in the resource cache); the paths stay, so a
  /// later use loads them again. The catalogue keeps records for the run, so a finished level lets go this way.
  virtual void ReleasePictures();

  /// The record of the right kind for `doc` ("GameType" 4: SOPainting, 3: SOJigsaw); null (with a log
  /// line) when `doc` is not a level record.
  static std::shared_ptr<SOLevel> FromJson(const nlohmann::json& doc, std::string name, std::string resourcePath);

 protected:
  /// Reads the fields of the derived kind; false when they are malformed.
  virtual bool ReadFields(const nlohmann::json& doc);

 private:
  std::string name_;
  std::string resourcePath_;
};

}  // namespace content
