// What mixing one frame of sound costs (1/60 s at 48 kHz, stereo float) with several voices playing
// pitched loops, against copying the same number of samples, measured in the same run.
// Run: build/<preset>/bench/audio/audio_bench   (prints BM_Mix/N as a multiple of BM_CopyFrame)
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "bench/support/ratio_reporter.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/mixer.h"

namespace {

constexpr int kRate = 48000;
constexpr int kFrameSamples = kRate / 60;

std::shared_ptr<engine::AudioClip> Tone(double hz) {
  std::vector<std::int16_t> s(kRate);
  for (std::size_t i = 0; i < s.size(); ++i) s[i] = std::int16_t(8000 * std::sin(6.283185307 * hz * double(i) / kRate));
  return std::make_shared<engine::AudioClip>("tone", kRate, 1, std::move(s));
}

void BM_CopyFrame(benchmark::State& state) {
  std::vector<float> from(2 * kFrameSamples, 0.25f), to(2 * kFrameSamples);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), to.size() * sizeof(float));
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_CopyFrame);

void BM_Mix(benchmark::State& state) {
  engine::Mixer mixer;
  mixer.Open(kRate);
  auto clip = Tone(440);
  std::vector<engine::Mixer::Voice> voices;
  for (int i = 0; i < state.range(0); ++i) {
    auto v = mixer.CreateVoice();
    mixer.SetClip(v, clip);
    mixer.SetLooping(v, true);
    mixer.SetPitch(v, 1.0f + 0.1f * float(i % 10));  // resampled, as the brush's pitched loop is
    mixer.Play(v);
    voices.push_back(v);
  }
  std::vector<float> out(2 * kFrameSamples);
  for (auto _ : state) {
    mixer.Render(out.data(), kFrameSamples);
    benchmark::DoNotOptimize(out.data());
  }
  for (auto v : voices) mixer.DestroyVoice(v);
}
BENCHMARK(BM_Mix)->Arg(1)->Arg(8)->Arg(32);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  bench_support::RatioReporter reporter("BM_CopyFrame", "x copying one frame of stereo samples");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
