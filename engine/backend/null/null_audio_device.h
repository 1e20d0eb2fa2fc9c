// The headless audio device: no thread, no sound card. Each Advance renders exactly the frames that
// fall into the elapsed time (fractions carry over), so the mix keeps game time.
#pragma once

#include <vector>

#include "engine/backend/audio_device.h"

namespace engine {

class NullAudioDevice : public AudioDevice {
 public:
  explicit NullAudioDevice(int sampleRate = 48000);

  int SampleRate() const override { return sampleRate_; }
  std::string Name() const override { return "null"; }
  void Start(AudioRenderFn render) override;
  void Stop() override;
  void Advance(double seconds) override;

 private:
  int sampleRate_;
  AudioRenderFn render_;
  double pendingFrames_ = 0;
  std::vector<float> scratch_;
};

}  // namespace engine
