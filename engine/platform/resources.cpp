/*
 * Loads assets by type and relative path through a registry that gives each type its file
 * extensions and a loader. A load goes from the cache to the remembered failures, then through
 * Resolve to a file and on to the loader. Cache, failures and root share one static state, and
 * changing the root empties the other two.
 */
#include "engine/platform/resources.h"

#include <algorithm>
#include <fstream>
#include <exception>
#include <map>
#include <set>
#include <sstream>

#include "engine/core/log.h"

namespace engine {
namespace {
// The type is part of the key, so one path can be cached separately for two asset types.
struct CacheKey {
  std::type_index type;
  std::string path;
  bool operator<(const CacheKey& o) const { return type < o.type || (type == o.type && path < o.path); }
};
struct ResourcesState {
  std::filesystem::path root;
  // The pointer is type-erased but still destroys the real type, because shared_ptr keeps the
  // deleter it was created with.
  std::map<CacheKey, std::shared_ptr<void>> cache;
  std::set<CacheKey> failed;  // missing or unusable: said once, not tried again this run
};
ResourcesState& ResourcesStore() {
  static ResourcesState state;
  return state;
}

// Resource paths are relative and stay inside the root: no "..", no absolute paths.
bool SafePath(std::string_view path) {
  if (path.empty() || path.front() == '/') return false;
  std::filesystem::path p(path);
  return std::none_of(p.begin(), p.end(), [](const std::filesystem::path& part) { return part == ".."; });
}
}  // namespace

// Built on first use with the text loader already in it; entries for other types go into the same
// map.
std::unordered_map<std::type_index, Resources::Entry>& Resources::Registry() {
  static std::unordered_map<std::type_index, Entry> registry = [] {
    std::unordered_map<std::type_index, Entry> r;
    r[std::type_index(typeid(TextAsset))] = {
        {".json", ".txt"}, [](const std::filesystem::path& f) -> std::shared_ptr<void> {
          std::ifstream in(f, std::ios::binary);
          if (!in) return nullptr;
          std::ostringstream ss;
          ss << in.rdbuf();
          return std::make_shared<TextAsset>(TextAsset{ss.str()});
        }};
    return r;
  }();
  return registry;
}

// Keys hold paths relative to the root, so entries from the old root would answer for files of the
// new one.
void Resources::SetRoot(const std::filesystem::path& root) {
  ResourcesStore().root = root;
  ResourcesStore().cache.clear();
  ResourcesStore().failed.clear();
}

const std::filesystem::path& Resources::Root() { return ResourcesStore().root; }

std::filesystem::path Resources::Resolve(std::type_index type, std::string_view path) {
  auto it = Registry().find(type);
  if (it == Registry().end() || !SafePath(path)) return {};
  // The order of extensions decides: for a TextAsset "a", "a.json" wins over "a.txt". The
  // extension is appended, not substituted, so "a.b" becomes "a.b.json".
  for (const std::string& ext : it->second.extensions) {
    std::filesystem::path f = ResourcesStore().root / (std::string(path) + ext);
    std::error_code ec;
    if (std::filesystem::is_regular_file(f, ec)) return f;
  }
  return {};
}

std::shared_ptr<void> Resources::LoadErased(std::type_index type, std::string_view path, bool required) {
  CacheKey key{type, std::string(path)};
  ResourcesState& state = ResourcesStore();
  if (auto hit = state.cache.find(key); hit != state.cache.end()) return hit->second;
  // A remembered failure returns null without another log line until Unload or SetRoot clears it.
  if (state.failed.contains(key)) return nullptr;
  auto reg = Registry().find(type);
  if (reg == Registry().end()) {
    Log::Error("no loader registered for the asset type of \"{}\"", path);
    return nullptr;
  }
  std::filesystem::path file = Resolve(type, path);
  if (file.empty()) {
    // An optional miss is neither logged nor remembered, so a later load looks at the disk again
    // and, if required, still reports it.
    if (required) {
      Log::Error("missing asset \"{}\"", path);
      state.failed.insert(std::move(key));
    }
    return nullptr;
  }
  std::shared_ptr<void> asset;
  try {
    asset = reg->second.load(file);
  } catch (const std::exception& e) {
    // A field of the wrong kind in an authored file: the game goes on without that asset.
    Log::Error("unusable asset \"{}\" ({}): {}", path, file.string(), e.what());
    state.failed.insert(std::move(key));
    return nullptr;
  }
  // A loader signals a file it cannot open by returning null, as the text loader does; exceptions
  // were handled above.
  if (!asset) {
    Log::Error("unreadable asset \"{}\" ({})", path, file.string());
    state.failed.insert(std::move(key));
    return nullptr;
  }
  // Later loads with this key get the same object, not a copy.
  state.cache[key] = asset;
  return asset;
}

std::vector<std::string> Resources::ListFolder(std::type_index type, std::string_view folder) {
  std::vector<std::string> out;
  auto reg = Registry().find(type);
  if (reg == Registry().end() || !SafePath(folder)) return out;
  std::error_code ec;
  std::filesystem::path dir = ResourcesStore().root / std::string(folder);
  for (auto it = std::filesystem::directory_iterator(dir, ec); !ec && it != std::filesystem::directory_iterator();
       it.increment(ec)) {
    if (!it->is_regular_file()) continue;
    std::string ext = it->path().extension().string();
    // Only files with an extension registered for this type are listed; subfolders are not
    // entered.
    if (std::find(reg->second.extensions.begin(), reg->second.extensions.end(), ext) == reg->second.extensions.end())
      continue;
    out.push_back(std::string(folder) + "/" + it->path().stem().string());
  }
  std::sort(out.begin(), out.end());
  // "a.json" and "a.txt" both give the name "a", which is listed once; unique needs the sort
  // before it, as it drops only neighbours.
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

// Drops the path for every type. Holders of the asset keep it alive, while the next load reads the
// file again, even after a failure.
void Resources::Unload(std::string_view path) {
  std::erase_if(ResourcesStore().cache, [&](const auto& kv) { return kv.first.path == path; });
  std::erase_if(ResourcesStore().failed, [&](const CacheKey& key) { return key.path == path; });
}

void Resources::UnloadUnused() {
  // A count of 1 means that only the cache still holds the asset.
  std::erase_if(ResourcesStore().cache, [](const auto& kv) { return kv.second.use_count() == 1; });
}

std::size_t Resources::CachedCount() { return ResourcesStore().cache.size(); }

}  // namespace engine
