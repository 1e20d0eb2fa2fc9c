// The baseline of the canvas benchmarks: one memcpy of a whole RGBA8 canvas of `width` x `height`.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace bench_support {

inline void CanvasMemcpy(benchmark::State& state, int width, int height) {
  std::vector<std::uint32_t> a(std::size_t(width) * std::size_t(height), 0x04030201u), b(a.size());
  for (auto _ : state) {
    std::memcpy(b.data(), a.data(), a.size() * sizeof(std::uint32_t));
    benchmark::DoNotOptimize(b.data());
    benchmark::ClobberMemory();
  }
}

}  // namespace bench_support
