// Extensions: small helpers shared by the games.
#pragma once

#include <utility>
#include <vector>

#include "engine/core/random.h"

namespace shell {

class Extensions {
 public:
  /// Shuffles in place from the end: while n > 1, pick k in [0, n), decrease n, swap k and n.
  /// Lists of 0 or 1 elements are left alone and draw no random numbers.
  template <class T>
  static void ShuffleList(std::vector<T>& list) {
    std::size_t n = list.size();
    while (n > 1) {
      int k = engine::Random::Range(0, int(n));
      --n;
      std::swap(list[std::size_t(k)], list[n]);
    }
  }
};

}  // namespace shell
