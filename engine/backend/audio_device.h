// The audio device contract: something that pulls interleaved stereo float frames from a render
// function at its own sample rate. The null device renders only when asked (headless runs, tests);
// the SDL device pulls from its audio thread in real time.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {

/// Fills `frames` frames of interleaved stereo float samples (2 × frames values) into `out`.
using AudioRenderFn = std::function<void(float* out, int frames)>;

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  /// Frames per second the device plays.
  virtual int SampleRate() const = 0;
  /// A short name for the log ("null", "SDL pulseaudio", "SDL dummy").
  virtual std::string Name() const = 0;
  /// Starts pulling from `render`; a real device calls it on its own thread from now on.
  virtual void Start(AudioRenderFn render) = 0;
  /// Stops pulling; `render` is not running and is not called again once this returns.
  virtual void Stop() = 0;
  /// A device that keeps no time of its own renders `seconds` of audio now; a real device ignores it.
  virtual void Advance(double seconds) = 0;
};

}  // namespace engine
