// Small language tables and a container for the localization tests, built in memory.
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "game/localization/so_language_container.h"

namespace localization_testing {

/// A table with the entries {"id": ..., "message": ...} (and any extra fields) given in `items`.
inline std::shared_ptr<localization::SOLanguage> Table(const std::string& language, const std::string& code,
                                                       bool rtl, nlohmann::json items) {
  nlohmann::json doc{{"language", language}, {"languageCode", code}, {"onRTL", rtl}, {"languageItems", items}};
  return localization::SOLanguage::FromJson(doc, code);
}

/// English (default), German and Arabic by language; Portuguese only by code.
inline std::shared_ptr<localization::SOLanguageContainer> Container() {
  auto c = std::make_shared<localization::SOLanguageContainer>();
  c->m_DefaultLanguages = Table("English", "en", false,
                                {{{"id", "hello"}, {"message", "Hello"}}, {{"id", "only.en"}, {"message", "English only"}}});
  c->languages = {c->m_DefaultLanguages, Table("German", "de", false, {{{"id", "hello"}, {"message", "Hallo"}}}),
                  Table("Arabic", "ar", true, {{{"id", "hello"}, {"message", "مرحبا"}}})};
  c->extraLanguages = {Table("Portuguese", "PT", false, {{{"id", "hello"}, {"message", "Olá"}}})};
  return c;
}

}  // namespace localization_testing
