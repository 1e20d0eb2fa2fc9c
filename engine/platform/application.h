// Application: where the game keeps its data, the URL opener, the target frame rate (the device's
// language is DeviceLocale's).
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class UrlOpener;

class Application {
 public:
  /// Persistent data (saved pictures): --data DIR, else $XDG_DATA_HOME/playroom (~/.local/share/playroom).
  static std::filesystem::path PersistentDataPath();
  /// Preferences: --data DIR, else $XDG_CONFIG_HOME/playroom (~/.config/playroom).
  static std::filesystem::path ConfigPath();
  /// Both folders become `dir` (tests and demos never touch a real user's data). Empty: the defaults.
  static void SetDataDir(const std::filesystem::path& dir);

  /// Hands `url` to the installed opener when UrlAddress allows it; false, with a log line, when it is
  /// refused or the opener fails. Until a windowed run installs the system's opener, the headless one
  /// records the address and opens nothing.
  static bool OpenURL(std::string_view url);
  /// Installs the opener (null: the headless one again).
  static void UseUrlOpener(std::unique_ptr<UrlOpener> opener);
  /// The opener in use (tests read what the headless one recorded).
  static UrlOpener& CurrentUrlOpener();

  static int TargetFrameRate();
  static void SetTargetFrameRate(int fps);
  static const char* Platform() { return "Linux"; }
};

}  // namespace engine
