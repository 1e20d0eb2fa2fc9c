/*
 * Picks one locale by trying the override, then the platform's source, then the environment.
 * Override and source share one function-local static that is consulted afresh on each query, so a
 * setter takes effect at the next call.
 */
#include "engine/platform/device_locale.h"

#include <cstdlib>

namespace engine {
namespace {

struct DeviceLocaleState {
  std::string override;
  std::function<std::vector<std::string>()> source;
};
DeviceLocaleState& LocaleState() {
  static DeviceLocaleState state;
  return state;
}

// The variables in the order the C library reads them; "pt_BR.UTF-8" and "de:en" give their first locale.
std::string LocaleFromEnvironment() {
  for (const char* var : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* raw = std::getenv(var);
    std::string v = raw ? raw : "";
    v = v.substr(0, v.find_first_of(":.@"));
    // A value such as ":de" is empty after the cut, so the next variable gets its turn.
    if (!v.empty() && v != "C" && v != "POSIX") return v;
  }
  return {};
}

}  // namespace

std::string DeviceLocale::Preferred() {
  const DeviceLocaleState& s = LocaleState();
  if (!s.override.empty()) return s.override;
  if (!s.source) return LocaleFromEnvironment();
  // Once a source is set, the environment is not consulted, even if the source lists nothing.
  for (const std::string& locale : s.source())
    if (!locale.empty()) return locale;
  return {};
}

SystemLanguage DeviceLocale::Language() { return SystemLanguageFromLocale(Preferred()); }

void DeviceLocale::SetOverride(std::string locale) { LocaleState().override = std::move(locale); }

void DeviceLocale::SetSource(std::function<std::vector<std::string>()> source) {
  LocaleState().source = std::move(source);
}

}  // namespace engine
