/*
 * Builds the level screen's icon lists in two ways: Load collects them from the resource folders,
 * and FromJson takes them from a document. Position stands for the level in both, so gaps are kept
 * as entries and the folders with numbered names are sorted by number.
 */
#include "game/content/icons_container.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/log.h"
#include "engine/platform/resources.h"
#include "game/content/content_loaders.h"

namespace content {
namespace {

// The number a sprite's name reads as once `drop` characters are removed ("p12" -> 12); -1 if none.
int NameNumber(const std::string& name, char drop) {
  std::string digits;
  for (char c : name)
    if (c != drop) digits += c;
  // A name with anything but digits left counts as unnumbered, and its -1 sorts it ahead of the
  // numbered ones.
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) return -1;
  return std::stoi(digits);
}

std::vector<SpriteRef> LoadFolder(const std::string& folder, char drop, bool sortByNumber) {
  std::vector<SpriteRef> out;
  for (auto& sprite : engine::Resources::LoadAll<engine::Sprite>(folder))
    out.emplace_back(folder + "/" + sprite->name, sprite);
  if (sortByNumber)
    std::stable_sort(out.begin(), out.end(), [&](const SpriteRef& a, const SpriteRef& b) {
      // Compared as numbers, "10" follows "9"; as text it would come before "2". Equal numbers
      // keep their listed order, as the sort is stable.
      return NameNumber(a.Get()->name, drop) < NameNumber(b.Get()->name, drop);
    });
  return out;
}

bool ReadList(const nlohmann::json& doc, const char* key, std::vector<SpriteRef>& out) {
  out.clear();
  auto it = doc.find(key);
  // A missing key is accepted and leaves the list empty; only a value of the wrong kind fails.
  if (it == doc.end()) return true;
  if (!it->is_array()) return false;
  for (const nlohmann::json& v : *it) {
    if (!v.is_null() && !v.is_string()) return false;
    // A null becomes an empty path rather than being skipped, so later icons keep their level.
    out.emplace_back(v.is_string() ? v.get<std::string>() : std::string());
  }
  return true;
}

}  // namespace

void IconsContainer::Load() {
  engine::Log::Info("---Load");
  ContentLoaders::Register();
  MatchemIcons.clear();
  for (int n = 1; n <= kPutInIconCount; ++n) {
    const std::string path = "PutinIcons/" + std::to_string(n) + "/1";
    // Added even when no sprite was found, so that level n stays at index n - 1.
    MatchemIcons.emplace_back(path, engine::Resources::Load<engine::Sprite>(path));
  }
  // No character is dropped here, so only names made of digits alone are ordered by number.
  MixupIcons = LoadFolder("Icons", '\0', true);
  JigsawIcons = LoadFolder("JigsawSmall", '\0', false);
  DrawIcons = LoadFolder("SmallIcons", 'p', true);
}

std::shared_ptr<IconsContainer> IconsContainer::FromJson(const nlohmann::json& doc) {
  auto icons = std::make_shared<IconsContainer>();
  if (!ReadList(doc, "MatchemIcons", icons->MatchemIcons) || !ReadList(doc, "MixupIcons", icons->MixupIcons) ||
      !ReadList(doc, "JigsawIcons", icons->JigsawIcons) || !ReadList(doc, "DrawIcons", icons->DrawIcons)) {
    engine::Log::Error("IconsContainer: an icon list is not a list of resource paths");
    return nullptr;
  }
  return icons;
}

}  // namespace content
