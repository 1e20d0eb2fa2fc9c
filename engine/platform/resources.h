// Resources: content loaded by resource path ("Sounds/Click", "OutLines/p_cat") from the baked tree.
// Each asset type registers a loader with the file extensions it reads. A missing or unreadable asset
// (a loader that throws counts as unreadable) is one log line and an empty result, never a crash; the
// failure is remembered until Unload or SetRoot, so a broken asset is neither retried nor logged again.
// Thread contract: main thread only (the cache is unguarded); a worker job gets what it needs loaded first.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

/// A text or JSON file.
struct TextAsset {
  std::string text;
};

class Resources {
 public:
  template <class T>
  using Loader = std::function<std::shared_ptr<T>(const std::filesystem::path& file)>;

  /// The folder resource paths are relative to.
  static void SetRoot(const std::filesystem::path& root);
  static const std::filesystem::path& Root();

  /// Registers how T is read; `extensions` are tried in order (".png", ".json"...).
  template <class T>
  static void RegisterLoader(std::vector<std::string> extensions, Loader<T> loader) {
    Registry()[std::type_index(typeid(T))] = {
        std::move(extensions),
        [loader = std::move(loader)](const std::filesystem::path& f) -> std::shared_ptr<void> { return loader(f); }};
  }

  /// The asset at `path` (without extension), cached until unloaded; null (with a log line) if missing.
  template <class T>
  static std::shared_ptr<T> Load(std::string_view path) {
    return std::static_pointer_cast<T>(LoadErased(std::type_index(typeid(T)), path, true));
  }
  /// Like Load, but a missing asset is not an error.
  template <class T>
  static std::shared_ptr<T> TryLoad(std::string_view path) {
    return std::static_pointer_cast<T>(LoadErased(std::type_index(typeid(T)), path, false));
  }
  /// Every T directly inside `folder`, ordered by file name.
  template <class T>
  static std::vector<std::shared_ptr<T>> LoadAll(std::string_view folder) {
    std::vector<std::shared_ptr<T>> out;
    for (const std::string& p : ListFolder(std::type_index(typeid(T)), folder))
      if (auto a = Load<T>(p)) out.push_back(std::move(a));
    return out;
  }
  /// Whether a file for T exists at `path`.
  template <class T>
  static bool Exists(std::string_view path) {
    return !Resolve(std::type_index(typeid(T)), path).empty();
  }

  /// Forgets the cached asset at `path` (of every type); holders keep their copy.
  static void Unload(std::string_view path);
  /// Forgets cached assets that nobody else holds.
  static void UnloadUnused();
  static std::size_t CachedCount();

 private:
  struct Entry {
    std::vector<std::string> extensions;
    std::function<std::shared_ptr<void>(const std::filesystem::path&)> load;
  };
  static std::unordered_map<std::type_index, Entry>& Registry();
  static std::shared_ptr<void> LoadErased(std::type_index type, std::string_view path, bool required);
  static std::filesystem::path Resolve(std::type_index type, std::string_view path);
  static std::vector<std::string> ListFolder(std::type_index type, std::string_view folder);
};

}  // namespace engine
