// The game's command-line options, parsed once at start-up.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct CommandLine {
  bool headless = false;
  bool fullscreen = false;
  int windowWidth = 1280;
  int windowHeight = 720;
  /// --window was given: the window keeps that size (a simulated device's picture is letterboxed into it).
  bool windowSizeGiven = false;
  /// Frames to run before exiting (0: until the window closes).
  int frames = 0;
  /// The random generator's seed (none: one from the clock, so every run deals afresh).
  std::optional<std::uint32_t> seed;
  std::string device;      // simulated device: phone, tablet, iPhoneX, ...
  std::string language;    // overrides the system language
  std::string dataDir;     // persistent data and preferences (default: the XDG folders)
  std::string screenshotDir;
  std::string autoplay;    // demo plan
  std::string logFile;
  std::string audioLog;
  std::string audioOut;
  bool mute = false;
  bool help = false;
  bool version = false;

  /// Parses argv; on a bad option returns nothing and sets `error`.
  static std::optional<CommandLine> Parse(const std::vector<std::string>& args, std::string& error);
  static const char* Usage();
};

}  // namespace engine
