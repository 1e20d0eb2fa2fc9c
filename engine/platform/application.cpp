#include "engine/platform/application.h"

#include <cctype>
#include <cstdlib>

namespace engine {
namespace {
struct ApplicationState {
  std::filesystem::path dataDir;
  std::string language;
  int frameRate = 60;
};
ApplicationState& ApplicationStore() {
  static ApplicationState state;
  return state;
}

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

std::string Application::SystemLanguage() {
  std::string raw = ApplicationStore().language;
  if (raw.empty()) {
    for (const char* var : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
      const char* v = std::getenv(var);
      if (v && *v && std::string(v) != "C" && std::string(v) != "POSIX") {
        raw = v;
        break;
      }
    }
  }
  std::string code;
  for (char c : raw) {
    if (!std::isalpha(static_cast<unsigned char>(c))) break;
    code += char(std::tolower(static_cast<unsigned char>(c)));
  }
  return code.size() >= 2 ? code.substr(0, 2) : "en";
}

void Application::SetLanguageOverride(std::string code) { ApplicationStore().language = std::move(code); }

int Application::TargetFrameRate() { return ApplicationStore().frameRate; }
void Application::SetTargetFrameRate(int fps) { ApplicationStore().frameRate = fps > 0 ? fps : 60; }

}  // namespace engine
