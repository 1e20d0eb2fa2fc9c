// WordTables: the drawings' names per language (assets/pictures/names/<lang>.json), the one place
// they are written. An entry is the word as shown, or {"word": ..., "say": ...} when the speech
// synthesizer needs another spelling to read it right (pointed Hebrew, voweled Arabic).
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace voices {

struct Word {
  std::string word;  // as a parent writes it
  std::string say;   // what the synthesizer reads (the word itself when not given)
};

class WordTables {
 public:
  /// The table of `language` in `folder`; nothing when the file is missing or not a JSON object.
  /// Entries that are neither a text nor an object with a "word" are left out, each with a line in `warnings`.
  static std::optional<std::map<std::string, Word>> Read(const std::filesystem::path& folder,
                                                         const std::string& language,
                                                         std::vector<std::string>& warnings);
};

}  // namespace voices
