/*
 * Turns elapsed seconds into whole frames and pulls them through the installed render function in
 * chunks, carrying the fraction over to the next call.
 */
#include "engine/backend/null/null_audio_device.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr int kChunkFrames = 1024;
}  // namespace

NullAudioDevice::NullAudioDevice(int sampleRate) : sampleRate_(sampleRate), scratch_(kChunkFrames * 2) {}

void NullAudioDevice::Start(AudioRenderFn render) {
  render_ = std::move(render);
  pendingFrames_ = 0;
}

void NullAudioDevice::Stop() { render_ = nullptr; }

void NullAudioDevice::Advance(double seconds) {
  if (!render_ || seconds <= 0) return;
  pendingFrames_ += seconds * sampleRate_;
  // The small bias keeps a sum such as 799.9999999 from losing a frame to rounding; the remainder
  // can then dip below zero, hence the max.
  auto frames = static_cast<long long>(std::floor(pendingFrames_ + 1e-6));
  pendingFrames_ = std::max(0.0, pendingFrames_ - double(frames));
  while (frames > 0) {
    int n = int(std::min<long long>(frames, kChunkFrames));
    render_(scratch_.data(), n);
    frames -= n;
  }
}

}  // namespace engine
