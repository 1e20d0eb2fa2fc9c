// ParsedTextCache<T>: assets parsed from a TextAsset at a resource path, parsed again only when the
// text itself was reloaded (Resources::Unload). A missing text is Resources' log line and a null result.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/platform/resources.h"

namespace engine {

template <class T>
class ParsedTextCache {
 public:
  using Parser = std::function<std::shared_ptr<T>(std::string_view text, std::string_view path)>;

  /// The asset at `path`, from `parse` run on its text (null results are kept too, so a broken file logs once).
  static std::shared_ptr<const T> Load(std::string_view path, const Parser& parse) {
    static std::map<std::string, Entry, std::less<>> cache;
    auto text = Resources::Load<TextAsset>(path);
    if (!text) return nullptr;
    auto it = cache.find(path);
    if (it != cache.end() && it->second.text == text) return it->second.asset;
    std::shared_ptr<const T> asset = parse(text->text, path);
    cache[std::string(path)] = {text, asset};
    return asset;
  }

 private:
  struct Entry {
    std::shared_ptr<TextAsset> text;
    std::shared_ptr<const T> asset;
  };
};

}  // namespace engine
