// Arguments: the map of boxed values handed to the menu and to windows ("show_levels", "current_game").
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace flow {

class Arguments {
 public:
  using Value = std::variant<bool, std::int32_t>;

  void Set(const std::string& key, Value value) { values_[key] = value; }
  bool Contains(const std::string& key) const { return values_.count(key) > 0; }
  /// The boolean under `key`, or nothing when absent or of another kind.
  std::optional<bool> GetBool(const std::string& key) const { return Get<bool>(key); }
  std::optional<std::int32_t> GetInt(const std::string& key) const { return Get<std::int32_t>(key); }
  std::size_t Size() const { return values_.size(); }

 private:
  template <class T>
  std::optional<T> Get(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end() || !std::holds_alternative<T>(it->second)) return std::nullopt;
    return std::get<T>(it->second);
  }
  std::map<std::string, Value> values_;
};

/// A map handed on by reference, or none.
using ArgumentsPtr = std::shared_ptr<Arguments>;

}  // namespace flow
