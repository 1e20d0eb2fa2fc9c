// Application: where the game keeps its data, which language the system speaks, the target frame rate.
#pragma once

#include <filesystem>
#include <string>

namespace engine {

class Application {
 public:
  /// Persistent data (saved pictures): --data DIR, else $XDG_DATA_HOME/playroom (~/.local/share/playroom).
  static std::filesystem::path PersistentDataPath();
  /// Preferences: --data DIR, else $XDG_CONFIG_HOME/playroom (~/.config/playroom).
  static std::filesystem::path ConfigPath();
  /// Both folders become `dir` (tests and demos never touch a real user's data). Empty: the defaults.
  static void SetDataDir(const std::filesystem::path& dir);

  /// Two-letter language code: --lang, else from LANGUAGE / LC_ALL / LC_MESSAGES / LANG, else "en".
  static std::string SystemLanguage();
  static void SetLanguageOverride(std::string code);

  static int TargetFrameRate();
  static void SetTargetFrameRate(int fps);
  static const char* Platform() { return "Linux"; }
};

}  // namespace engine
