// Prefs: the key-value preference store. Integer, float and text values by key, kept in one file,
// "prefs.json" in Application::ConfigPath(). Every change reaches the disk at once and atomically
// (temporary file, fsync, rename), so a crash leaves the old or the new file, never a broken one.
// The file is read entry by entry: an entry that cannot be used is skipped (one error line naming it)
// and the rest is kept. A file that cannot be used at all reads as an empty store and is kept aside
// ("prefs.json.broken-<time>") before the next write replaces it. A file that exists but cannot be
// read (no permission, not a regular file) reads as empty and is never written over during the run.
// A symlinked file keeps its link: the new file replaces the link's target. Each key holds one value
// of one kind; reading it as another kind gives the default.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

/// The kind of value stored under a key; None when the key is absent.
enum class PrefKind { None, Int, Float, String };

class Prefs {
 public:
  /// The integer under `key`, or `defaultValue` when absent or of another kind.
  static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0);
  /// The float under `key`, or `defaultValue` when absent or of another kind.
  static float GetFloat(std::string_view key, float defaultValue = 0);
  /// The text under `key`, or `defaultValue` when absent or of another kind.
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});

  /// Stores `value` under `key` (replacing a value of any kind) and writes the file. False when refused
  /// (a key that is not UTF-8, with an error line); a failed disk write keeps the value and logs instead.
  static bool SetInt(std::string_view key, std::int32_t value);
  /// Like SetInt; a non-finite value cannot be kept in the file and is refused with an error line.
  static bool SetFloat(std::string_view key, float value);
  /// Like SetInt; the text must be UTF-8, anything else is refused with an error line.
  static bool SetString(std::string_view key, std::string_view value);

  /// Whether a value of any kind is stored under `key`.
  static bool HasKey(std::string_view key);
  /// The kind of the value under `key`.
  static PrefKind KindOf(std::string_view key);
  /// Removes `key` (any kind) and writes the file.
  static void DeleteKey(std::string_view key);
  /// Removes every key and writes the file.
  static void DeleteAll();

  /// Writes changes not yet on disk (held by a Batch, or left by a failed write). False if writing failed.
  static bool Save();
  /// While set, changes are kept in memory only (another instance owns the data folder).
  static void SetReadOnly(bool readOnly);
  /// Whether saving is off for the run (SetReadOnly); other saved files (pictures) follow it too.
  static bool IsReadOnly();
  /// Forgets what was read: the next access reads the file again.
  static void Reload();
  /// The file the store lives in: ConfigPath()/prefs.json.
  static std::filesystem::path FilePath();

  /// While a Batch lives, changes are held back and written in one go when the outermost Batch ends,
  /// so values that belong together (a value and its integrity tag) reach the disk together.
  class Batch {
   public:
    Batch();
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;
  };
};

}  // namespace engine
