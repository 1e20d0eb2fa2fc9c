/*
 * Answers questions about the display from one static state that the setters write. For size and
 * safe area a simulated device is consulted first, then the values reported by the window or
 * platform; an orientation set by hand outranks both. Starting or stopping a simulation drops that
 * orientation, so to turn a simulated device SetOrientation has to come after SimulateDevice. The
 * state has no lock.
 */
#include "engine/platform/screen.h"

#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/platform/device_locale.h"

namespace engine {
namespace {

// The default size holds until the first accepted SetSize. `device` is a copy of a profile, so
// turning it leaves the table in Devices() as it was.
struct ScreenState {
  int width = 1920, height = 1080;
  std::optional<Rect> safeArea;
  std::optional<ScreenOrientation> orientation;  // set: turned by hand
  std::optional<DeviceProfile> device;
};

// Built on first use, so a call made while other files initialise their statics still finds it
// ready.
ScreenState& ScreenStore() {
  static ScreenState s;
  return s;
}

// Landscape sizes, safe areas as those phones report them (notch, rounded corners, home indicator), and
// the notch that causes the side inset: about two thirds of it deep on the iPhones, all of it on the Pixel.
DeviceProfile Make(std::string name, int w, int h, Rect landscape, Rect portrait, ScreenOrientation o,
                   float notchDepth = 0, float notchLength = 0) {
  return {std::move(name), w, h, landscape, portrait, o, notchDepth, notchLength};
}

}  // namespace

const std::vector<DeviceProfile>& Screen::Devices() {
  static const std::vector<DeviceProfile> devices = {
      Make("phone", 2340, 1080, {0, 0, 1, 1}, {0, 0, 1, 1}, ScreenOrientation::LandscapeLeft),
      Make("tablet", 2048, 1536, {0, 0, 1, 1}, {0, 0, 1, 1}, ScreenOrientation::LandscapeLeft),
      Make("iPhoneX", 2436, 1125, {0.054187194f, 0.056f, 0.89162564f, 0.944f}, {0, 0.04187192f, 1, 0.9039409f},
           ScreenOrientation::LandscapeLeft, 0.68f, 0.56f),
      Make("iPhoneXsMax", 2688, 1242, {0.04910714f, 0.050724637f, 0.90178573f, 0.9492754f},
           {0, 0.03794643f, 1, 0.9129464f}, ScreenOrientation::LandscapeLeft, 0.68f, 0.5f),
      Make("Pixel3XL_LSL", 2960, 1440, {0, 0, 0.94222975f, 1}, {0, 0, 1, 0.94222975f},
           ScreenOrientation::LandscapeLeft, 1, 0.33f),
      Make("Pixel3XL_LSR", 2960, 1440, {0.05777027f, 0, 0.94222975f, 1}, {0, 0, 1, 0.94222975f},
           ScreenOrientation::LandscapeRight, 1, 0.33f),
  };
  return devices;
}

int Screen::Width() { return ScreenStore().device ? ScreenStore().device->width : ScreenStore().width; }
int Screen::Height() { return ScreenStore().device ? ScreenStore().device->height : ScreenStore().height; }

Rect Screen::SafeArea() {
  if (const auto& d = ScreenStore().device) {
    // The current shape, not the orientation value, picks the fractions; a square counts as
    // landscape. iPhoneX at 2436 x 1125: x = 0.054187194 * 2436 = 132 and width = 0.89162564 *
    // 2436 = 2172, which leaves 132 pixels clear on each side.
    const Rect& n = d->height > d->width ? d->portraitSafeArea : d->landscapeSafeArea;
    return {n.x * d->width, n.y * d->height, n.width * d->width, n.height * d->height};
  }
  if (ScreenStore().safeArea) return *ScreenStore().safeArea;
  return {0, 0, float(Width()), float(Height())};
}

ScreenOrientation Screen::Orientation() {
  if (ScreenStore().orientation) return *ScreenStore().orientation;
  if (ScreenStore().device) return ScreenStore().device->orientation;
  return Width() >= Height() ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait;
}

std::string Screen::Language() { return DeviceLocale::LanguageCode(); }

void Screen::SetSize(int width, int height) {
  if (width <= 0 || height <= 0) return;
  ScreenStore().width = width;
  ScreenStore().height = height;
}

void Screen::SetSafeArea(std::optional<Rect> safeArea) { ScreenStore().safeArea = safeArea; }

void Screen::SetOrientation(ScreenOrientation orientation) {
  ScreenState& s = ScreenStore();
  bool portrait = orientation == ScreenOrientation::Portrait || orientation == ScreenOrientation::PortraitUpsideDown;
  auto turn = [portrait](int& w, int& h) {
    // Swaps only when the shape disagrees with the request, so repeating a call changes nothing:
    // portrait turns 2436 x 1125 into 1125 x 2436, and a second portrait call leaves it.
    if (portrait != (h > w)) std::swap(w, h);
  };
  if (s.device) {
    turn(s.device->width, s.device->height);
  } else {
    turn(s.width, s.height);
  }
  // Kept apart from the size, because width and height cannot tell left from right or upright from
  // upside down.
  s.orientation = orientation;
}

bool Screen::SimulateDevice(std::string_view name) {
  for (const DeviceProfile& d : Devices()) {
    if (d.name == name) {
      ScreenStore().device = d;
      ScreenStore().orientation.reset();
      return true;
    }
  }
  // An unknown name leaves a running simulation in place. The names in the message are written by
  // hand and must follow the table in Devices().
  Log::Error("screen: unknown device \"{}\" (phone, tablet, iPhoneX, iPhoneXsMax, Pixel3XL_LSL, Pixel3XL_LSR)", name);
  return false;
}

void Screen::StopSimulation() {
  ScreenStore().device.reset();
  ScreenStore().orientation.reset();
}

// Points into the shared state, so it must not be kept past StopSimulation; SetOrientation and
// another SimulateDevice change what it shows.
const DeviceProfile* Screen::SimulatedDevice() { return ScreenStore().device ? &*ScreenStore().device : nullptr; }

}  // namespace engine
