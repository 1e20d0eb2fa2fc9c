// UrlAddress: which addresses may leave the game for the system's browser or mail program. Only the
// schemes the game itself opens pass (https, mailto and the store's market scheme), and only in a
// well-formed, printable form; anything else is refused with the reason.
#pragma once

#include <string>
#include <string_view>

namespace engine {

class UrlAddress {
 public:
  /// The longest address that may go out, in bytes.
  static constexpr std::size_t kMaxLength = 8192;

  /// Why `url` may not be opened; empty when it may.
  static std::string Refusal(std::string_view url);
  static bool IsAllowed(std::string_view url) { return Refusal(url).empty(); }
};

}  // namespace engine
