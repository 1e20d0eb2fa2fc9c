// GameType: the four mini-games, identified everywhere by these numbers (the "game index").
#pragma once

#include <cstdint>
#include <string_view>

namespace shell {

enum GameType : std::int32_t {
  Merge = 1,     // Mixup
  PutIn = 2,     // Put-in
  Jigsaw = 3,    // Jigsaw
  Painting = 4,  // Painting
};

/// The enumerator's name ("Merge", "PutIn", "Jigsaw", "Painting"), used in stored keys; "" when out of range.
constexpr std::string_view GameTypeName(std::int32_t type) {
  switch (type) {
    case Merge: return "Merge";
    case PutIn: return "PutIn";
    case Jigsaw: return "Jigsaw";
    case Painting: return "Painting";
    default: return "";
  }
}

}  // namespace shell
