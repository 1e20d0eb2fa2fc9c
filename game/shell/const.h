// Const: values shared by several parts of the game — animation trigger names, saved-picture folders,
// picture sizes and scales, store links and preference key fragments. Fixed here, read by name.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace shell {

class Const {
 public:
  Const() = delete;

  /// Factor of a put-in target's wrong-choice wobble.
  static constexpr float PIECES_POSITION_OFFSET = 1.2f;
  /// How close (layout units) a puzzle piece must come to its home to snap there.
  static constexpr float PUZZLE_COMPLETE_DISTANCE = 60.0f;
  /// The 16:9 aspect ratio (width / height) the background scaler compares the screen with.
  static constexpr float fullRatio = 1.7777778f;
  /// Preference key of the chosen language.
  static constexpr std::string_view SavedLanguage = "SavedLanguage";
  /// Suffix of the preference key that remembers whether a game's hint is still needed.
  static constexpr std::string_view HintSave = "_needHint";
  /// The maker's web site.
  static constexpr std::string_view link = "https://playroom.example/";
  /// The maker's social-network page.
  static constexpr std::string_view fbLink = "https://social.example/playroom";
  /// The maker's support mailbox, to which the parents' e-mails go.
  static constexpr std::string_view supportEmail = "support@playroom.example";
  /// The store page on a desktop, which has no store: the project's web page.
  static constexpr std::string_view desktopStorePage = "https://playroom.example/";
  /// The application's store identifier, which the store link names.
  static constexpr std::string_view applicationIdentifier = "org.playroom.kids";

  /// The scale of a puzzle piece picked up, put on its place, animated or outlined.
  static constexpr engine::Vec3 INNACTIVE_PUZZLE_SCALE{1, 1, 1};
  /// The store page of the application, opened by the rate window.
  static const std::string rateGameLink;
  /// The store page to open on this platform: rateGameLink where there is a store, else desktopStorePage.
  static std::string StorePage();
  /// Fully transparent white.
  static constexpr engine::Color whiteWithoutAlpha{1, 1, 1, 0};

  /// Animation trigger names.
  static constexpr std::string_view RESTART_ANIMATION_TRIGGER = "Restart";
  static constexpr std::string_view START_ANIMATION_TRIGGER = "Start";
  static constexpr std::string_view END_ANIMATION_TRIGGER = "End";
  static constexpr std::string_view SHOW_TRIGGER = "Show";
  static constexpr std::string_view SHOW_SECOND_TRIGGER = "Show_second";
  static constexpr std::string_view HIDE_TRIGGER = "Hide";
  static constexpr std::string_view START_ROTATION = "StartRotation";
  static constexpr std::string_view STOP_ROTATION = "StopRotation";

  /// Folders of the persistent data folder: saved level icons, painted pictures, images, painted backgrounds.
  static constexpr std::string_view ICONS_PATH = "Icons_14";
  static constexpr std::string_view RENDER_PATH = "Render_14";
  static constexpr std::string_view IMAGES_PATH = "Images_14";
  static constexpr std::string_view BG_PATH = "BgFolder_14";

  /// Width and height (pixels) of the pictures copied by the level catalogue (RGBA, 8 bits a channel).
  static constexpr engine::Vec2 size{1024, 1024};
  /// The scale of a put-in object's image when it lands on its target.
  static constexpr engine::Vec3 TargetScale{0.95f, 0.95f, 0.95f};
};

}  // namespace shell
