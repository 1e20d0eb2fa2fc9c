/*
 * Loads the language tables a configuration names and picks the one in use. FromJson reads the
 * default table and the two lists through one shared map; Setup hands the manager's language and
 * code to Select, which sets CurrentLanguage. The lookups by identifier go through Current, so
 * they follow the last selection without being told.
 */
#include "game/localization/so_language_container.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "engine/core/log.h"
#include "game/localization/localization_manager.h"

namespace localization {
namespace {

std::string LowerCase(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Each table is read once however many lists name it; `loaded` keeps failures too, so each costs one line.
using LoadedTables = std::map<std::string, std::shared_ptr<SOLanguage>>;

std::shared_ptr<SOLanguage> TableFor(const std::string& code, LoadedTables& loaded) {
  // A new code gets a null pointer and a known one is left alone, so fresh is true only on the
  // first request; a failed load stays null and is not tried again.
  auto [it, fresh] = loaded.try_emplace(code);
  if (fresh) it->second = SOLanguage::Load(code);
  return it->second;
}

// A missing key or a value that is not a list gives no tables. Entries that are not strings and
// tables that failed to load are left out, so the result holds no null.
std::vector<std::shared_ptr<SOLanguage>> TablesListed(const nlohmann::json& doc, const char* key, LoadedTables& loaded) {
  std::vector<std::shared_ptr<SOLanguage>> out;
  auto list = doc.find(key);
  if (list == doc.end() || !list->is_array()) return out;
  for (const nlohmann::json& code : *list)
    if (code.is_string())
      if (auto table = TableFor(code.get<std::string>(), loaded)) out.push_back(std::move(table));
  return out;
}

}  // namespace

std::string SOLanguageContainer::GetText(std::string_view id) const { return Current().GetTextItem(id); }

std::shared_ptr<engine::Sprite> SOLanguageContainer::GetSprite(std::string_view id) const {
  return Current().GetImageItem(id);
}

const LanguageValue* SOLanguageContainer::GetLanguageData(std::string_view id) const { return Current().GetData(id); }

const SOLanguage& SOLanguageContainer::Current() const {
  static const SOLanguage empty;
  if (CurrentLanguage) return *CurrentLanguage;
  return m_DefaultLanguages ? *m_DefaultLanguages : empty;
}

void SOLanguageContainer::Setup(LocalizationManager& manager) {
  localizationManager = &manager;
  Select(manager.CurrentLanguage, manager.CurrentLanguageCode);
}

void SOLanguageContainer::Select(engine::SystemLanguage language, std::string_view code) {
  std::shared_ptr<SOLanguage> found;
  auto byLanguage = std::find_if(languages.begin(), languages.end(),
                                 [&](const auto& table) { return table && table->language == language; });
  // A table can itself be Unknown, so without the second test an Unknown request would match it
  // instead of going by code.
  if (byLanguage != languages.end() && language != engine::SystemLanguage::Unknown) found = *byLanguage;
  if (!found) {
    // Whole codes are compared: "PT" finds a table "pt", but "pt_BR" does not.
    const std::string wanted = LowerCase(code);
    auto byCode = std::find_if(extraLanguages.begin(), extraLanguages.end(),
                               [&](const auto& table) { return table && LowerCase(table->languageCode) == wanted; });
    if (byCode != extraLanguages.end() && !wanted.empty()) found = *byCode;
  }
  if (!found) found = m_DefaultLanguages;
  // Logged before the assignment below, while CurrentLanguage still holds the previous table.
  engine::Log::Info("localization: language {} -> {}", CurrentLanguage ? CurrentLanguage->languageCode : "none",
                    found ? found->languageCode : "none");
  CurrentLanguage = found;
}

std::vector<std::shared_ptr<SOLanguage>> SOLanguageContainer::Tables() const {
  std::vector<std::shared_ptr<SOLanguage>> out;
  // Compares pointers, not codes; FromJson shares one pointer per code, so a table named in both
  // lists is added once.
  auto add = [&](const std::shared_ptr<SOLanguage>& table) {
    if (table && std::find(out.begin(), out.end(), table) == out.end()) out.push_back(table);
  };
  add(m_DefaultLanguages);
  for (const auto& table : languages) add(table);
  for (const auto& table : extraLanguages) add(table);
  return out;
}

std::shared_ptr<SOLanguageContainer> SOLanguageContainer::FromJson(const nlohmann::json& doc) {
  auto container = std::make_shared<SOLanguageContainer>();
  auto named = doc.find("defaultLanguage");
  std::string defaultCode = named != doc.end() && named->is_string() ? named->get<std::string>() : "en";
  LoadedTables loaded;
  // On a failed load the empty table from the member's initialiser stays, which keeps the default
  // from being null.
  if (auto table = TableFor(defaultCode, loaded)) container->m_DefaultLanguages = std::move(table);
  container->languages = TablesListed(doc, "languages", loaded);
  container->extraLanguages = TablesListed(doc, "extraLanguages", loaded);
  return container;
}

std::shared_ptr<SOLanguageContainer> SOLanguageContainer::InstanceOrEmpty() {
  if (auto container = Instance()) return container;
  return std::make_shared<SOLanguageContainer>();
}

}  // namespace localization
