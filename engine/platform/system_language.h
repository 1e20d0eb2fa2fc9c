// SystemLanguage: the languages a device can report, numbered as stored preferences keep them
// ("SavedLanguage" holds one of these values), with the ISO 639-1 code of each.
#pragma once

#include <string>
#include <string_view>

namespace engine {

enum class SystemLanguage : int {
  Afrikaans = 0, Arabic = 1, Basque = 2, Belarusian = 3, Bulgarian = 4, Catalan = 5, Chinese = 6, Czech = 7,
  Danish = 8, Dutch = 9, English = 10, Estonian = 11, Faroese = 12, Finnish = 13, French = 14, German = 15,
  Greek = 16, Hebrew = 17, Hungarian = 18, Icelandic = 19, Indonesian = 20, Italian = 21, Japanese = 22,
  Korean = 23, Latvian = 24, Lithuanian = 25, Norwegian = 26, Polish = 27, Portuguese = 28, Romanian = 29,
  Russian = 30, SerboCroatian = 31, Slovak = 32, Slovenian = 33, Spanish = 34, Swedish = 35, Thai = 36,
  Turkish = 37, Ukrainian = 38, Vietnamese = 39, ChineseSimplified = 40, ChineseTraditional = 41, Unknown = 42
};

/// The language of a locale identifier ("pt_BR", "de-AT", "he"), by its code in any letter case;
/// Unknown for an empty or unrecognised one.
SystemLanguage SystemLanguageFromLocale(std::string_view locale);
/// The ISO 639-1 code ("de"); empty for Unknown and for values outside the enumeration.
std::string_view LanguageCodeOf(SystemLanguage language);
/// The English name ("German"), as language tables name their language; "Unknown" for anything else.
std::string_view LanguageNameOf(SystemLanguage language);
/// The language named `name` in any letter case ("german"); Unknown when none is.
SystemLanguage SystemLanguageFromName(std::string_view name);
/// The locale identifier cut at the first "_" (or "-"), in lower case: "pt_BR" -> "pt".
std::string LanguageCodeOfLocale(std::string_view locale);

}  // namespace engine
