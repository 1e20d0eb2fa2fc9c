#include "engine/backend/sdl2/audio_device_sdl.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// A machine without a sound card must still get a device that keeps time, or the game stalls.
TEST(SdlAudioDeviceTest, FallsBackToTheDummyDriverWhenNoDeviceOpens) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  auto device = engine::OpenSdlAudioDevice();
  ASSERT_NE(device, nullptr);
  EXPECT_EQ(device->Name(), "SDL dummy");
  EXPECT_GT(device->SampleRate(), 0);
  device->Start([](float* out, int frames) { std::fill(out, out + 2 * frames, 0.0f); });
  device->Stop();
}

}  // namespace
