// SaveManager: the game's saved settings and level progress over the engine's preference store. Every
// tagged value is written together with an integrity tag (SHA-512 over kind, secret key string, key and
// value); a value whose tag is missing or wrong reads as the caller's default. Nothing is cached: every
// call reads or writes the store.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace save {

class SaveManager {
 public:
  /// The tagged preferences; the stored key is the enumerator's name.
  enum class SaveKeys {
    MuteMusic,
    MuteSounds,
    Rate,
    LevelsFinished,
    _Game1Progress,
    _Game2Progress,
    _Game3Progress,
    _Game4Progress,
    PopupRate,
  };

  /// The kind of a value, named inside its tag.
  enum class SaveTypes : std::int32_t { Int = 0, Bool = 1, Float = 2, String = 3 };

  /// The key under which a value's tag is stored: "{0}__encryption_check".
  static constexpr std::string_view encryptKeyTemplate = "{0}__encryption_check";
  /// The text whose SHA-512 is the tag: kind name, key string, key, value text.
  static constexpr std::string_view shaTemplate = "{0}_{1}_{2}_{3}";
  /// Levels 1 to LEVEL_COUNT of each game have a progress digit.
  static constexpr int LEVEL_COUNT = 104;
  /// The progress text when nothing valid is stored: LEVEL_COUNT times "0".
  static const std::string levelProgressDefault;
  /// The environment variable that, when set and not empty, replaces the EncryptKey asset's key string.
  static constexpr const char* KEY_OVERRIDE_VARIABLE = "PLAYROOM_PREFS_KEY";

  /// The stored key of `key` ("MuteMusic", "_Game1Progress"...).
  static std::string_view KeyName(SaveKeys key);
  /// "Int", "Bool", "Float" or "String".
  static std::string_view TypeName(SaveTypes type);
  /// The tag key of the value stored under `keyName`.
  static std::string TagKey(std::string_view keyName);
  /// The tag of `valueText` stored under `keyName` as `type`: 128 lowercase hex digits; nothing without a key string.
  static std::optional<std::string> ComputeTag(SaveTypes type, std::string_view keyName, std::string_view valueText);

  /// Stores 1 or 0 under `key`, with its tag.
  static void SetBool(SaveKeys key, bool value);
  /// The stored boolean (only 1 is true) when its tag matches, else `defaultValue`.
  static bool GetBool(SaveKeys key, bool defaultValue);
  static void SetInt(SaveKeys key, std::int32_t value);
  /// The stored integer when its tag matches, else `defaultValue`.
  static std::int32_t GetInt(SaveKeys key, std::int32_t defaultValue);
  static void SetString(SaveKeys key, std::string_view value);
  /// The stored text when its tag matches, else `defaultValue`.
  static std::string GetString(SaveKeys key, std::string_view defaultValue);

  /// SetBool and GetBool under a free text key, tagged the same way.
  static void SetBool(std::string_view name, bool value);
  static bool GetBool(std::string_view name, bool defaultValue);
  /// An untagged integer under a free key, kept as a float.
  static void SetInt(std::string_view name, std::int32_t value);
  /// The stored float under `name` with its fraction dropped, or `defValue`.
  static std::int32_t GetInt(std::string_view name, std::int32_t defValue);

  /// Counts one more completion of `level` (1 to LEVEL_COUNT) of `game`, up to 9.
  static void SetLevelProgress(std::int32_t game, std::int32_t level);
  /// How often `level` of `game` was completed, 0 to 9 (0 for a level outside 1 to LEVEL_COUNT).
  static std::int32_t NumberOfCompletes(std::int32_t game, std::int32_t level);
  /// Whether `level` of `game` was completed at least once.
  static bool IsLevelComplete(std::int32_t game, std::int32_t level);
  /// LEVEL_COUNT flags of `game`: entry i is whether level i + 1 was completed.
  static std::vector<bool> GetLevelProgress(std::int32_t game);
  /// The progress key of `game`: 1, 2, 3 give _Game1..3Progress, anything else _Game4Progress.
  static SaveKeys GetLevelProgressKey(std::int32_t game);
};

}  // namespace save
