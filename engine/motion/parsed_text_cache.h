// ParsedTextCache<T>: assets parsed from a TextAsset at a resource path, parsed again only when the
// text itself was reloaded (Resources::Unload). A missing text is Resources' log line and a null result;
// a text whose parser throws (a field of the wrong kind) is one log line naming it and a null result.
#pragma once

#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/log.h"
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
    std::shared_ptr<const T> asset;
    try {
      asset = parse(text->text, path);
    } catch (const std::exception& e) {
      // A field of the wrong kind: the asset is left out, and the game goes on.
      Log::Error("unusable asset \"{}\": {}", path, e.what());
    }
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
