// ConfigAssetBase<T>: the single instance of a configuration asset type T (EncryptKey, Config, the level
// data assets), loaded on first use from the baked resources at "Configs/<T's type name>" and kept. T
// derives from ConfigAssetBase<T> and gives `static constexpr std::string_view TypeName` and
// `static std::shared_ptr<T> FromJson(const nlohmann::json&)` (null, with a log line, when unusable).
// Main thread only, like the resources it loads from.
#pragma once

#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/resources.h"

namespace shell {

/// The resource folder of the configuration assets.
inline constexpr std::string_view kConfigAssetFolder = "Configs";

/// The resource path of the configuration asset named `typeName`: "Configs/<typeName>".
std::string ConfigAssetPath(std::string_view typeName);
/// The JSON document in `file`, or nothing (with a log line naming the file) when it cannot be read or parsed.
std::optional<nlohmann::json> ReadConfigJson(const std::filesystem::path& file);
/// `parse` applied to the JSON document in `file`; null when the file cannot be read or parsed (logged) or
/// `parse` returns null. Keeps the JSON parser out of the code that instantiates ConfigAssetBase.
std::shared_ptr<void> LoadConfigAsset(const std::filesystem::path& file,
                                      std::shared_ptr<void> (*parse)(const nlohmann::json& doc));

template <class T>
class ConfigAssetBase {
 public:
  /// The single instance; null (the resources log why, once for the run) while the asset cannot be loaded.
  static std::shared_ptr<T> Instance() {
    if (!instance) {
      RegisterLoader();
      instance = engine::Resources::Load<T>(ConfigAssetPath(T::TypeName));
    }
    return instance;
  }
  /// Forgets the instance, so that the next Instance() loads the asset again (tests, a changed resource root).
  static void ResetInstance() {
    instance.reset();
    engine::Resources::Unload(ConfigAssetPath(T::TypeName));
  }

 protected:
  static inline std::shared_ptr<T> instance;

 private:
  static void RegisterLoader() {
    static const bool registered = [] {
      engine::Resources::RegisterLoader<T>({".json"}, [](const std::filesystem::path& file) -> std::shared_ptr<T> {
        return std::static_pointer_cast<T>(LoadConfigAsset(
            file, [](const nlohmann::json& doc) -> std::shared_ptr<void> { return T::FromJson(doc); }));
      });
      return true;
    }();
    (void)registered;
  }
};

}  // namespace shell
