/*
 * Picks the folders for data and preferences and keeps the frame rate, all in one static built on
 * first use. While no directory is set, the environment is read again on each call.
 */
#include "engine/platform/application.h"

#include <cstdlib>

namespace engine {
namespace {
struct ApplicationState {
  std::filesystem::path dataDir;
  int frameRate = 60;
};
ApplicationState& ApplicationStore() {
  static ApplicationState state;
  return state;
}

// The variable counts only as an absolute path; otherwise the folder lies under HOME, or under the
// working directory when HOME is unset or empty.
std::filesystem::path XdgFolder(const char* variable, const char* fallback) {
  if (const char* v = std::getenv(variable); v && *v == '/') return std::filesystem::path(v) / "playroom";
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home && *home ? home : ".") / fallback / "playroom";
}
}  // namespace

std::filesystem::path Application::PersistentDataPath() {
  return ApplicationStore().dataDir.empty() ? XdgFolder("XDG_DATA_HOME", ".local/share") : ApplicationStore().dataDir;
}

std::filesystem::path Application::ConfigPath() {
  return ApplicationStore().dataDir.empty() ? XdgFolder("XDG_CONFIG_HOME", ".config") : ApplicationStore().dataDir;
}

void Application::SetDataDir(const std::filesystem::path& dir) { ApplicationStore().dataDir = dir; }

int Application::TargetFrameRate() { return ApplicationStore().frameRate; }
// Zero or a negative rate falls back to 60.
void Application::SetTargetFrameRate(int fps) { ApplicationStore().frameRate = fps > 0 ? fps : 60; }

}  // namespace engine
