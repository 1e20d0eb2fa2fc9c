/*
 * Creates level records from JSON and manages the pictures they hold. FromJson picks the class by
 * game type, sets the identity fields and then calls the virtual ReadFields, so a derived record
 * can read its own fields too. GetLevelIcon loads an icon on demand into `tempSprite`, which holds
 * one at a time until Clean or the next call drops it.
 */
#include "game/content/so_level.h"

#include <nlohmann/json.hpp>

#include "engine/core/json_int.h"
#include "engine/core/log.h"
#include "engine/platform/resources.h"
#include "game/content/content_loaders.h"
#include "game/content/json_fields.h"
#include "game/content/so_jigsaw.h"
#include "game/content/so_painting.h"

namespace content {

std::shared_ptr<engine::Sprite> SOLevel::GetLevelIcon(bool fullImage) {
  Clean();
  std::string path;
  if (fullImage) {
    path = "OutLines/p_" + name_;
  } else {
    switch (GameType) {
      case shell::Painting: path = "SmallIcons/p" + name_; break;
      case shell::Merge: path = "Icons/" + name_; break;
      case shell::PutIn: path = "PutinImages/" + name_ + "/1"; break;
      // Jigsaw has no path here, so null is returned, and Clean has already dropped any earlier
      // icon.
      case shell::Jigsaw: return nullptr;
    }
  }
  ContentLoaders::Register();
  auto sprite = engine::Resources::Load<engine::Sprite>(path);
  if (sprite) tempSprite = SpriteRef(path, sprite);
  return sprite;
}

void SOLevel::Clean() {
  if (!tempSprite.IsSet()) return;
  // Unload comes before the reset, since an emptied reference no longer knows which picture to let
  // go.
  tempSprite.Unload();
  tempSprite = {};
}

void SOLevel::ReleasePictures() {
  for (SpriteRef* ref : {&levelIcon, &BG, &LevelBG, &tempSprite})
    if (ref->IsLoaded()) ref->Unload();
}

bool SOLevel::ReadFields(const nlohmann::json& doc) {
  if (auto it = doc.find("levelNum"); it != doc.end()) {
    // The integer test refuses a level number written as 3.0, which JSON parses as a float.
    const auto number = it->is_number_integer() ? engine::JsonInt(*it, 0, 1000000) : std::nullopt;
    if (!number) return false;
    levelNum = *number;
  }
  return ReadSprite(doc, "levelIcon", levelIcon) && ReadSprite(doc, "BG", BG) && ReadSprite(doc, "LevelBG", LevelBG);
}

std::shared_ptr<SOLevel> SOLevel::FromJson(const nlohmann::json& doc, std::string name, std::string resourcePath) {
  // For a non-object document end() stands in for the lookup, so both cases fail in the test
  // below.
  auto type = doc.is_object() ? doc.find("GameType") : doc.end();
  if (type == doc.end() || !type->is_number_integer() || *type < shell::Merge || *type > shell::Painting) {
    engine::Log::Error("level record {} has no GameType from 1 to 4", resourcePath);
    return nullptr;
  }
  std::shared_ptr<SOLevel> level;
  switch (type->get<int>()) {
    case shell::Painting: level = std::make_shared<SOPainting>(); break;
    case shell::Jigsaw: level = std::make_shared<SOJigsaw>(); break;
    // Merge and PutIn need no fields beyond the base record.
    default: level = std::make_shared<SOLevel>(); break;
  }
  level->GameType = shell::GameType(type->get<int>());
  level->name_ = std::move(name);
  // The path is moved in before ReadFields, so the error below must log the member, not the
  // emptied parameter.
  level->resourcePath_ = std::move(resourcePath);
  if (!level->ReadFields(doc)) {
    engine::Log::Error("level record {} has a malformed field", level->resourcePath_);
    return nullptr;
  }
  return level;
}

}  // namespace content
