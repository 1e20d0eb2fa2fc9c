/*
 * Converts between locale strings, language codes, English names and SystemLanguage values through
 * one constant table. A locale is first cut to its lower-case code, aliases are replaced and the
 * table is searched; the opposite direction uses the value as a row index. A failed search gives
 * Unknown, whose value 42 equals the row count and so falls just outside the table.
 */
#include "engine/platform/system_language.h"

#include <array>
#include <cctype>

namespace engine {
namespace {

struct LanguageRow {
  std::string_view name;
  std::string_view code;
};

// Indexed by the enumeration's value. Chinese shares "zh" with its two scripts: the plain value wins.
constexpr std::array<LanguageRow, 42> kLanguageRows{{
    {"Afrikaans", "af"}, {"Arabic", "ar"}, {"Basque", "eu"}, {"Belarusian", "be"}, {"Bulgarian", "bg"},
    {"Catalan", "ca"}, {"Chinese", "zh"}, {"Czech", "cs"}, {"Danish", "da"}, {"Dutch", "nl"}, {"English", "en"},
    {"Estonian", "et"}, {"Faroese", "fo"}, {"Finnish", "fi"}, {"French", "fr"}, {"German", "de"}, {"Greek", "el"},
    {"Hebrew", "he"}, {"Hungarian", "hu"}, {"Icelandic", "is"}, {"Indonesian", "id"}, {"Italian", "it"},
    {"Japanese", "ja"}, {"Korean", "ko"}, {"Latvian", "lv"}, {"Lithuanian", "lt"}, {"Norwegian", "no"},
    {"Polish", "pl"}, {"Portuguese", "pt"}, {"Romanian", "ro"}, {"Russian", "ru"}, {"SerboCroatian", "sh"},
    {"Slovak", "sk"}, {"Slovenian", "sl"}, {"Spanish", "es"}, {"Swedish", "sv"}, {"Thai", "th"}, {"Turkish", "tr"},
    {"Ukrainian", "uk"}, {"Vietnamese", "vi"}, {"ChineseSimplified", "zh"}, {"ChineseTraditional", "zh"},
}};

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

}  // namespace

std::string LanguageCodeOfLocale(std::string_view locale) {
  std::string code;
  for (char c : locale) {
    // Cuts at whichever separator comes first: "de-AT" gives "de", "en.UTF-8" gives "en", and a
    // colon-separated list gives its first entry.
    if (c == '_' || c == '-' || c == '.' || c == '@' || c == ':') break;
    code += char(std::tolower(static_cast<unsigned char>(c)));
  }
  return code;
}

SystemLanguage SystemLanguageFromLocale(std::string_view locale) {
  std::string code = LanguageCodeOfLocale(locale);
  if (code == "iw") code = "he";  // the older code some systems still report for Hebrew
  // Both written forms of Norwegian share one row: "nb_NO" becomes "nb", then "no", and returns
  // 26.
  if (code == "nb" || code == "nn") code = "no";
  if (code.empty()) return SystemLanguage::Unknown;
  // The first match wins, so "zh_TW" gives Chinese (6); rows 40 and 41 are reached by name or
  // value, not by locale.
  for (std::size_t i = 0; i < kLanguageRows.size(); ++i)
    if (kLanguageRows[i].code == code) return SystemLanguage(int(i));
  return SystemLanguage::Unknown;
}

std::string_view LanguageCodeOf(SystemLanguage language) {
  // A negative value turns into a huge unsigned index, so this one comparison rejects both ends of
  // the range. The returned view refers to a string literal and does not expire.
  auto i = std::size_t(int(language));
  return i < kLanguageRows.size() ? kLanguageRows[i].code : std::string_view();
}

std::string_view LanguageNameOf(SystemLanguage language) {
  auto i = std::size_t(int(language));
  return i < kLanguageRows.size() ? kLanguageRows[i].name : std::string_view("Unknown");
}

SystemLanguage SystemLanguageFromName(std::string_view name) {
  for (std::size_t i = 0; i < kLanguageRows.size(); ++i)
    if (EqualsIgnoringCase(kLanguageRows[i].name, name)) return SystemLanguage(int(i));
  return SystemLanguage::Unknown;
}

}  // namespace engine
