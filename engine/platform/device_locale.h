// DeviceLocale: which locale the player's device prefers — a run's --lang, else what the platform
// reports (the SDL backend hands over SDL's preferred locales), else the locale variables
// LANGUAGE, LC_ALL, LC_MESSAGES and LANG.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/platform/system_language.h"

namespace engine {

class DeviceLocale {
 public:
  /// The preferred locale identifier ("pt_BR", "de"); empty when the device names none.
  static std::string Preferred();
  /// The device's language, from Preferred(); Unknown when it names none we know.
  static SystemLanguage Language();
  /// Preferred() cut at the first "_" in lower case ("pt"); empty when the device names none.
  static std::string LanguageCode() { return LanguageCodeOfLocale(Preferred()); }

  /// A locale that wins over the device's for this run (--lang); empty: none.
  static void SetOverride(std::string locale);
  /// Where the platform's preferred locales come from, best first; null: the locale variables.
  static void SetSource(std::function<std::vector<std::string>()> source);
};

}  // namespace engine
