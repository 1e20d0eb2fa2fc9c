// Clock on SDL's performance counter; sleeping uses SDL_Delay for the whole milliseconds, and waiting for
// input SDL's event wait (which blocks on the display connection, without polling).
#include <SDL.h>

#include "engine/backend/sdl2/sdl_backends.h"

namespace engine::sdl {
namespace {

class SdlClock : public Clock {
 public:
  SdlClock() : frequency_(double(SDL_GetPerformanceFrequency())), start_(SDL_GetPerformanceCounter()) {}
  double Now() const override { return double(SDL_GetPerformanceCounter() - start_) / frequency_; }
  void SleepFor(double seconds) override {
    if (seconds > 0.0005) SDL_Delay(Uint32(seconds * 1000));
  }
  void WaitForInput(double seconds) override {
    // The event stays queued for the window's next poll.
    if (seconds > 0.0005) SDL_WaitEventTimeout(nullptr, int(seconds * 1000));
  }

 private:
  double frequency_;
  Uint64 start_;
};

}  // namespace

std::unique_ptr<Clock> CreateClock() { return std::make_unique<SdlClock>(); }

}  // namespace engine::sdl
