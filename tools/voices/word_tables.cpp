/*
 * Reads one language's JSON word table into a map from drawing to shown and spoken word. A file
 * that cannot be used yields no table, while a bad entry costs only itself; both add to the
 * caller's warnings.
 */
#include "tools/voices/word_tables.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace voices {

std::optional<std::map<std::string, Word>> WordTables::Read(const std::filesystem::path& folder,
                                                           const std::string& language,
                                                           std::vector<std::string>& warnings) {
  const auto file = folder / (language + ".json");
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    warnings.push_back(file.string() + " is missing");
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  const auto doc = nlohmann::json::parse(text.str(), nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    warnings.push_back(file.string() + " is not a JSON object");
    return std::nullopt;
  }
  std::map<std::string, Word> words;
  for (const auto& [drawing, entry] : doc.items()) {
    Word w;
    if (entry.is_string()) {
      // The short form sets only the word; the spoken text is filled in below.
      w.word = entry.get<std::string>();
    } else if (entry.is_object() && entry.contains("word") && entry["word"].is_string()) {
      w.word = entry["word"].get<std::string>();
      if (entry.contains("say") && entry["say"].is_string()) w.say = entry["say"].get<std::string>();
    }
    // Catches entries of the wrong shape as well as an empty "word", since both leave it empty.
    if (w.word.empty()) {
      warnings.push_back(file.string() + ": \"" + drawing + "\" has no word");
      continue;
    }
    // Also covers a "say" that is empty or not a string, so a stored entry always has something to
    // speak.
    if (w.say.empty()) w.say = w.word;
    words[drawing] = std::move(w);
  }
  return words;
}

}  // namespace voices
