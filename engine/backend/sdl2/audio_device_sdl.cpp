/*
 * Plays the mix through an SDL output opened as stereo 32-bit float. The factory at the bottom
 * tries the default driver, then the dummy one, and hands out only a device whose Open succeeded.
 * After Start, SDL calls Callback on its own audio thread, and Callback passes the buffer to the
 * render function. Both threads touch that function, so it is replaced only under SDL's device
 * lock.
 */
#include "engine/backend/sdl2/audio_device_sdl.h"

#include <SDL.h>

#include <cstring>

#include "engine/core/log.h"

namespace engine {
namespace {

class SdlAudioDevice : public AudioDevice {
 public:
  SdlAudioDevice() = default;
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;
  ~SdlAudioDevice() override {
    // An id of 0 means Open failed and has already shut the subsystem down again.
    if (id_ == 0) return;
    Stop();
    SDL_CloseAudioDevice(id_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  /// Brings up SDL's audio and the default output as stereo float; false (SDL's error set) if either fails.
  bool Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    SDL_AudioSpec want{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlAudioDevice::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // Only the frequency may differ from the request; SDL converts the rest, so Callback can count
    // on stereo float.
    id_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (id_ == 0) {
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return false;
    }
    rate_ = have.freq;
    const char* driver = SDL_GetCurrentAudioDriver();
    name_ = std::string("SDL ") + (driver ? driver : "?");
    return true;
  }

  int SampleRate() const override { return rate_; }
  std::string Name() const override { return name_; }

  void Start(AudioRenderFn render) override {
    SDL_LockAudioDevice(id_);
    render_ = std::move(render);
    SDL_UnlockAudioDevice(id_);
    // SDL opens devices paused, so callbacks begin here, once render_ is set.
    SDL_PauseAudioDevice(id_, 0);
  }

  void Stop() override {
    SDL_PauseAudioDevice(id_, 1);
    SDL_LockAudioDevice(id_);  // waits for a callback in progress
    render_ = nullptr;
    SDL_UnlockAudioDevice(id_);
  }

  void Advance(double) override {}

 private:
  static void Callback(void* self, Uint8* stream, int bytes) {
    auto* device = static_cast<SdlAudioDevice*>(self);
    if (!device->render_) {
      std::memset(stream, 0, std::size_t(bytes));
      return;
    }
    // A frame is two floats, 8 bytes: a buffer of 8192 bytes asks for 1024 frames.
    device->render_(reinterpret_cast<float*>(stream), bytes / int(2 * sizeof(float)));
  }

  SDL_AudioDeviceID id_ = 0;
  int rate_ = 0;
  std::string name_;
  AudioRenderFn render_;
};

std::unique_ptr<AudioDevice> TryOpen() {
  auto device = std::make_unique<SdlAudioDevice>();
  if (!device->Open()) return nullptr;
  return device;
}

}  // namespace

std::unique_ptr<AudioDevice> OpenSdlAudioDevice() {
  if (auto device = TryOpen()) return device;
  Log::Info("audio: no sound device ({}), playing silently on SDL's dummy driver", SDL_GetError());
  // Must come before the second TryOpen, because SDL picks its driver while the audio subsystem
  // starts.
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  if (auto device = TryOpen()) return device;
  Log::Error("audio: even SDL's dummy driver failed ({}); the game runs without sound", SDL_GetError());
  return nullptr;
}

}  // namespace engine
