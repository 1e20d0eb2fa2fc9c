// Screen: what the game knows of the display — size in pixels, safe area, orientation, language.
// The window reports its size every frame; `--device NAME` instead simulates a phone or tablet
// (its landscape size and notch insets), which the headless renderer then draws at.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

/// Screen orientations; Unknown is what no real screen reports once running.
enum class ScreenOrientation { Unknown = 0, Portrait = 1, PortraitUpsideDown = 2, LandscapeLeft = 3, LandscapeRight = 4,
                               AutoRotation = 5 };

/// A simulated device: its screen as it is held now and its safe areas as fractions of the screen
/// (x, y, width, height; y up) in landscape and in portrait.
struct DeviceProfile {
  std::string name;
  int width = 0, height = 0;  // pixels
  Rect landscapeSafeArea{0, 0, 1, 1};
  Rect portraitSafeArea{0, 0, 1, 1};
  ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
  /// The cut-out in the screen (a notch): its depth as a fraction of the inset it causes and its length as
  /// a fraction of the screen's short side; zero: the screen has none.
  float notchDepth = 0, notchLength = 0;
};

class Screen {
 public:
  /// Pixels.
  static int Width();
  static int Height();
  static Vec2 Size() { return {float(Width()), float(Height())}; }
  /// The part of the screen no notch or rounded corner covers, in pixels from the bottom-left corner.
  static Rect SafeArea();
  static ScreenOrientation Orientation();
  /// The device language as a lower-case code ("pt" for "pt_BR"); empty when the device gives none.
  static std::string Language();

  /// The window's size in pixels, set by the UI system each frame (a zero or negative size is ignored);
  /// a simulated device's size wins while it is set.
  static void SetSize(int width, int height);
  /// The platform's safe area (a desktop has none: the whole screen).
  static void SetSafeArea(std::optional<Rect> safeArea);
  /// Turns the screen (tests and simulated devices): swaps to portrait or landscape.
  static void SetOrientation(ScreenOrientation orientation);

  /// Simulates the named device ("phone", "tablet", "iPhoneX"...); false (with a log line) for an unknown name.
  static bool SimulateDevice(std::string_view name);
  /// Stops simulating; the window's size applies again.
  static void StopSimulation();
  /// The simulated device, or null.
  static const DeviceProfile* SimulatedDevice();
  /// The devices `--device` knows.
  static const std::vector<DeviceProfile>& Devices();
};

}  // namespace engine
