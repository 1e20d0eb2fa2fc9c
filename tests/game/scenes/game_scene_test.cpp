// The built scenes on the shapes of real screens: every control a child taps is big enough and lies on
// the screen inside its safe area, the screen art is all there, and the level-complete window shows and
// hides through its animations. Pictures of what was checked go to <build>/screens/.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/gfx/sprite.h"
#include "engine/platform/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "game/save/encrypt_key.h"
#include "game/scenes/game_scene.h"
#include "game/scenes/jigsaw_view.h"
#include "game/scenes/layout_blocks.h"
#include "game/scenes/startup_scene.h"
#include "game/ui/complete_level_window.h"
#include "game/ui/contact_window.h"
#include "game/ui/parent_control_window.h"
#include "game/ui/parents_info_window.h"
#include "game/ui/privacy_policy_window.h"
#include "game/ui/rate_window.h"
#include "game/ui/menu_animation.h"
#include "game/ui/window_manager.h"
#include "game/ui/screen_manager.h"
#include "game/ui/level_screen.h"
#include "game/ui/level_page_scroller.h"
#include "game/ui/points_manager.h"
#include "game/puzzles/jigsaw/puzzle_piece.h"
#include "game/flow/games_handler.h"
#include "game/localization/localization_manager.h"
#include "game/localization/so_language_container.h"
#include "engine/ui/label.h"
#include "game/shell/base/game_type.h"
#include "tests/support/temp_data_dir.h"
#include "tests/support/ui_fixture.h"

namespace {

using engine::SceneObject;

std::filesystem::path ScreensDir() { return std::filesystem::path(PLAYROOM_RES_DIR).parent_path() / "screens"; }

class GameSceneTest : public testing_support::UiFixture, public ::testing::WithParamInterface<const char*> {
 protected:
  GameSceneTest() {
    setenv("PLAYROOM_PREFS_KEY", "scenes-test", 1);
    save::EncryptKey::ResetInstance();
  }
  ~GameSceneTest() override {
    unsetenv("PLAYROOM_PREFS_KEY");
    save::EncryptKey::ResetInstance();
  }

  /// The start-up and the game scene on device `device` ("" for 1920 x 1080), run until the menu is up.
  void Start(const std::string& device) {
    if (!device.empty()) {
      ASSERT_TRUE(engine::Screen::SimulateDevice(device));
    }
    scenes::BuildStartupScene(scene, scenes::BuildGameScene);
    RunFor(4.5);
    ASSERT_TRUE(log.Contains("--- loadingFadeOutTween.onComplete"));
  }

  /// Every button on screen is at least 120 layout units, inside the safe area, and 24 units clear of the
  /// next one (a page dot's touch area may meet its neighbour's: they turn to neighbouring pages).
  void CheckControls(const std::string& screen) {
    SCOPED_TRACE(screen);
    const float scale = engine.FindObjectOfType<engine::Canvas>()->ScaleFactor();
    const engine::Rect safe = engine::Screen::SafeArea();
    int checked = 0;
    struct Shown {
      std::string name;
      engine::Rect area;
      const engine::SceneObject* layer;
    };
    std::vector<Shown> shown;
    for (std::size_t i = 0; i < engine.SceneCount(); ++i)
      for (engine::Button* b : engine.SceneAt(i).FindObjectsOfType<engine::Button>()) {
        if (!b->Owner().ActiveInHierarchy()) continue;
        auto c = b->Owner().Rect().WorldCorners();
        const float w = std::abs(c[2].x - c[0].x) / scale, h = std::abs(c[2].y - c[0].y) / scale;
        const std::string name = b->Owner().Parent()->Name() + "/" + b->Owner().Name();
        // Tiles of the neighbouring pages wait off screen, under the pages' mask.
        const engine::Vec2 screenSize = engine.ScreenSize();
        const float cx = (c[0].x + c[2].x) / 2, cy = (c[0].y + c[2].y) / 2;
        if (cx < 0 || cy < 0 || cx > screenSize.x || cy > screenSize.y) continue;
        EXPECT_GE(std::min(w, h), 120 - 0.5f) << name << " is " << w << " x " << h << " layout units";
        EXPECT_GE(std::min(c[0].x, c[2].x), safe.x - 1) << name;
        EXPECT_LE(std::max(c[0].x, c[2].x), safe.x + safe.width + 1) << name;
        EXPECT_GE(std::min(c[0].y, c[2].y), safe.y - 1) << name;
        EXPECT_LE(std::max(c[0].y, c[2].y), safe.y + safe.height + 1) << name;
        const engine::Rect area{std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y), std::abs(c[2].x - c[0].x),
                                std::abs(c[2].y - c[0].y)};
        const bool dot = b->Owner().Parent()->Name() == "Points";
        // Only controls on the same layer meet a finger: a window's dim takes the touches around it.
        const engine::SceneObject* layer = &b->Owner();
        while (layer->Parent() && !layer->GetComponent<ui::Window>()) layer = layer->Parent();
        for (const auto& [other, rect, otherLayer] : shown) {
          if (otherLayer != layer || (dot && other.starts_with("Points/"))) continue;
          const float dx = std::max(area.x - (rect.x + rect.width), rect.x - (area.x + area.width));
          const float dy = std::max(area.y - (rect.y + rect.height), rect.y - (area.y + area.height));
          EXPECT_GE(std::max(dx, dy) / scale, 24 - 0.5f) << name << " and " << other;
        }
        shown.push_back({name, area, layer});
        ++checked;
      }
    EXPECT_GT(checked, 0);
  }

  /// Every text on screen fits its box (a line that runs out of its button, badge or window).
  void CheckTextsFit(const std::string& what) {
    RunFor(1.0);
    Capture();  // texts are laid out as they are drawn
    int checked = 0;
    for (std::size_t i = 0; i < engine.SceneCount(); ++i)
      for (engine::Label* label : engine.SceneAt(i).FindObjectsOfType<engine::Label>()) {
        if (!label->Owner().ActiveInHierarchy() || label->text.empty() || label->DrawnLines().empty()) continue;
        const engine::Vec2 box = label->Owner().Rect().Size(), text = label->TextSize();
        const std::string where = what + ": " + label->Owner().Parent()->Name() + "/" + label->Owner().Name() + " \"" +
                                  label->text.substr(0, 40) + "\"";
        EXPECT_LE(text.x, box.x + 1) << where;
        // One line may use the font's spacing above and below; lines past the first must be inside.
        if (label->DrawnLines().size() > 1) {
          EXPECT_LE(text.y, box.y + 1) << where << ", " << label->DrawnLines().size() << " lines";
        }
        ++checked;
      }
    EXPECT_GT(checked, 3) << what;
  }

  testing_support::TempDataDir dir;
};

TEST_P(GameSceneTest, EveryControlIsBigAndInsideTheSafeAreaOnEveryScreenShape) {
  Start(GetParam());
  CheckControls("menu");
  auto* manager = engine.FindObjectOfType<ui::ScreenManager>();
  ASSERT_NE(manager, nullptr);
  manager->ShowLevels(shell::PutIn);
  RunFor(1.0);
  CheckControls("put-in level screen");
  manager->levelScreen->pageScroller->SetCurrentPage(1);
  RunFor(0.5);
  CheckControls("put-in level screen, page 2");
  CheckTextsFit("put-in level screen, page 2");  // two-digit numbers in their badges
  engine.FindObjectOfType<flow::GamesHandler>()->ShowGame(shell::PutIn, 1);
  RunFor(0.5);
  CheckControls("put-in game");
  engine.FindObjectOfType<ui::WindowManager>()->ShowWindow<ui::CompleteLevelWindow>(nullptr, ui::WindowManager::Common);
  RunFor(1.0);
  CheckControls("level-complete window");
  for (int level : {1, 25, 37}) {  // a brush page, magic colouring, a painting puzzle
    engine.FindObjectOfType<flow::GamesHandler>()->ShowGame(shell::Painting, level);
    RunFor(3.0);  // the palette comes in
    CheckControls("painting level " + std::to_string(level));
  }
  engine.FindObjectOfType<flow::GamesHandler>()->ShowGame(shell::Jigsaw, 1);
  RunFor(1.0);
  CheckControls("jigsaw game");
}

// The parents' corner is for adults, but its controls follow the same rules; its pictures go to
// <build>/screens/parents-*.png for looking at.
TEST_P(GameSceneTest, EveryParentsWindowControlIsBigAndInsideTheSafeArea) {
  Start(GetParam());
  const std::string device = *GetParam() ? GetParam() : "desktop";
  auto* windows = engine.FindObjectOfType<ui::WindowManager>();
  ASSERT_NE(windows, nullptr);
  auto look = [&](const std::string& what) {
    RunFor(1.0);
    CheckControls(what);
    ui.SaveScreenshot(ScreensDir() / ("parents-" + what + "-" + device + ".png"));
  };
  ui::ParentControlWindow* gate = windows->ShowParentZone();
  ASSERT_NE(gate, nullptr);
  look("gate");
  // The chosen answer shows after the sum with a space between them, not against its "=".
  const auto sumEnd = gate->equitionText->Owner().Rect().WorldCorners()[2].x;
  const auto answerStart = gate->resultText->Owner().Rect().WorldCorners()[0].x;
  const float scale = engine.FindObjectOfType<engine::Canvas>()->ScaleFactor();
  EXPECT_GE((answerStart - sumEnd) / scale, 30);
  gate->Hide();
  auto* info = windows->ShowWindow<ui::ParentsInfoWindow>(nullptr, ui::WindowManager::Lower);
  ASSERT_NE(info, nullptr);
  look("window");
  info->OpenPrivacyPolicy();
  look("privacy");
  windows->ShowWindow<ui::PrivacyPolicyWindow>(nullptr, ui::WindowManager::OpenOverOther)->Close();
  info->ContactUs();
  look("contact");
  windows->ShowWindow<ui::ContactWindow>(nullptr, ui::WindowManager::OpenOverOther)->Hide();
  windows->ShowWindow<ui::RateWindow>(nullptr, ui::WindowManager::OpenOverOther);
  look("rate");
  EXPECT_EQ(log.Count("No localization text"), 0) << "every text of the corner is in the tables";
}

// A text that runs out of its button or off its line in one language is a fault of that language's
// words or of the box: every text the parents' windows show fits its box, in every language.
TEST_F(GameSceneTest, EveryParentsTextFitsItsBoxInEveryLanguage) {
  Start("");
  auto* windows = engine.FindObjectOfType<ui::WindowManager>();
  auto* languages = engine.FindObjectOfType<localization::LocalizationManager>();
  ASSERT_NE(windows, nullptr);
  ASSERT_NE(languages, nullptr);
  for (const auto& table : localization::SOLanguageContainer::InstanceOrEmpty()->Tables()) {
    languages->SetLanguage(table->language);
    const std::string code = table->languageCode;
    ui::ParentControlWindow* gate = windows->ShowParentZone();
    ASSERT_NE(gate, nullptr);
    CheckTextsFit(code + " gate");
    gate->Hide();
    auto* info = windows->ShowWindow<ui::ParentsInfoWindow>(nullptr, ui::WindowManager::Lower);
    ASSERT_NE(info, nullptr);
    CheckTextsFit(code + " parents' window");
    info->OpenPrivacyPolicy();
    CheckTextsFit(code + " privacy");
    windows->ShowWindow<ui::PrivacyPolicyWindow>(nullptr, ui::WindowManager::OpenOverOther)->Close();
    info->ContactUs();
    CheckTextsFit(code + " contact");
    windows->ShowWindow<ui::ContactWindow>(nullptr, ui::WindowManager::OpenOverOther)->Hide();
    windows->ShowWindow<ui::RateWindow>(nullptr, ui::WindowManager::OpenOverOther);
    CheckTextsFit(code + " rate");
    windows->ShowWindow<ui::RateWindow>(nullptr, ui::WindowManager::OpenOverOther)->Hide();
    info->Hide();
  }
}

// Right to left the parents' page reads from the right: the title and the progress on the right, the
// close button at the top left, each row from its icon on the right with its bar filling leftwards; a
// switch of language on the page turns it round again.
TEST_P(GameSceneTest, TheParentsPageMirrorsRightToLeft) {
  Start(GetParam());
  auto* windows = engine.FindObjectOfType<ui::WindowManager>();
  auto* languages = engine.FindObjectOfType<localization::LocalizationManager>();
  ASSERT_NE(windows, nullptr);
  ASSERT_NE(languages, nullptr);
  auto* info = windows->ShowWindow<ui::ParentsInfoWindow>(nullptr, ui::WindowManager::Lower);
  ASSERT_NE(info, nullptr);
  SceneObject& root = info->Owner();
  const std::string page = "BaseHolder/SafeArea/Page/Content/";
  const std::vector<std::string> parts{"BaseHolder/SafeArea/Title",  "BaseHolder/SafeArea/CloseButton",
                                       page + "ProgressRow3/Icon",   page + "ProgressRow3/Bar",
                                       page + "ProgressRow3/Bar/Fill", page + "Description",
                                       page + "RateButton"};
  auto centres = [&] {
    RunFor(0.5);
    std::vector<float> x;
    for (const std::string& part : parts) {
      SceneObject* o = root.FindChild(part);
      EXPECT_NE(o, nullptr) << part;
      x.push_back(o ? Center(*o).x : 0);
    }
    return x;
  };
  const engine::Rect safe = engine::Screen::SafeArea();
  const float middle = safe.x + safe.width / 2;
  languages->SetLanguage(engine::SystemLanguage::English);
  const std::vector<float> ltr = centres();
  languages->SetLanguage(engine::SystemLanguage::Arabic);
  const std::vector<float> rtl = centres();
  for (std::size_t i = 0; i < parts.size(); ++i)
    if (i != 4) {  // the fill keeps its length, not its place
      EXPECT_NEAR(rtl[i] - middle, middle - ltr[i], 2) << parts[i] << " mirrored about the safe area's middle";
    }
  EXPECT_LT(rtl[1], middle) << "the close button on the left";
  EXPECT_GT(rtl[2], rtl[3]) << "the icon right of its bar";
  EXPECT_GT(rtl[4], rtl[3]) << "the bar fills from its right end";
  EXPECT_LT(ltr[4], ltr[3]) << "left to right it fills from its left end";
  // The count beside the star keeps to the star's side.
  SceneObject* count = root.FindChild(page + "ProgressRow3/Completions");
  ASSERT_NE(count, nullptr);
  EXPECT_EQ(count->GetComponent<engine::Label>()->alignment, engine::TextAlignment::MiddleRight);
  languages->SetLanguage(engine::SystemLanguage::English);
  const std::vector<float> back = centres();
  EXPECT_EQ(count->GetComponent<engine::Label>()->alignment, engine::TextAlignment::MiddleLeft);
  for (std::size_t i = 0; i < parts.size(); ++i) EXPECT_NEAR(back[i], ltr[i], 1) << parts[i];
}

INSTANTIATE_TEST_SUITE_P(Screens, GameSceneTest, ::testing::Values("", "phone", "tablet"),
                         [](const auto& info) { return std::string(*info.param ? info.param : "desktop"); });

// Screen shapes with notches and home indicators, besides the plain ones.
class ScreenShapesTest : public GameSceneTest {
 protected:
  /// The rectangle `o` covers on screen, pixels.
  static engine::Rect OnScreen(const SceneObject& o) {
    auto c = o.Rect().WorldCorners();
    return {std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y), std::abs(c[2].x - c[0].x), std::abs(c[2].y - c[0].y)};
  }
  /// Pixels between two rectangles (negative when they overlap).
  static float Gap(const engine::Rect& a, const engine::Rect& b) {
    const float dx = std::max(a.x - (b.x + b.width), b.x - (a.x + a.width));
    const float dy = std::max(a.y - (b.y + b.height), b.y - (a.y + a.height));
    return std::max(dx, dy);
  }
};

TEST_P(ScreenShapesTest, ThePageDotsAreCentredInTheSafeAreaAndClearOfTheTiles) {
  Start(GetParam());
  auto* manager = engine.FindObjectOfType<ui::ScreenManager>();
  ASSERT_NE(manager, nullptr);
  manager->ShowLevels(shell::Merge);  // two pages
  RunFor(1.0);
  ui::PointsManager* points = manager->levelScreen->PointsManager.Get();
  ASSERT_NE(points, nullptr);
  float sum = 0;
  int shown = 0;
  for (auto& point : points->selectedPoints) {
    if (!point->Owner().ActiveInHierarchy()) continue;
    const engine::Rect dot = OnScreen(point->MyImage->Owner());
    sum += dot.x + dot.width / 2;
    ++shown;
    for (auto& tile : manager->levelScreen->levelItems) {
      if (!tile->Owner().ActiveInHierarchy() || tile->PageIndex() != 0) continue;
      EXPECT_GT(Gap(dot, OnScreen(tile->Owner())), 0) << "dot " << shown << " and tile " << tile->levelNumber;
    }
  }
  ASSERT_EQ(shown, 2);
  const engine::Rect safe = engine::Screen::SafeArea();
  EXPECT_NEAR(sum / float(shown), safe.x + safe.width / 2, 1.0f);
}

// A child grabbing a piece where it waits must not touch the home button instead.
TEST_P(ScreenShapesTest, EveryJigsawStartSlotIsClearOfEveryControl) {
  Start(GetParam());
  engine.FindObjectOfType<ui::ScreenManager>()->ShowLevels(shell::Jigsaw);
  RunFor(1.0);
  engine.FindObjectOfType<flow::GamesHandler>()->ShowGame(shell::Jigsaw, 1);
  RunFor(6.0);  // slide-in, outlines, and the flights to the start slots
  const float scale = engine.FindObjectOfType<engine::Canvas>()->ScaleFactor();
  auto pieces = engine.SceneAt(engine.SceneCount() - 1).FindObjectsOfType<puzzles::jigsaw::PuzzlePiece>();
  ASSERT_EQ(pieces.size(), 4u);
  int controls = 0;
  for (std::size_t i = 0; i < engine.SceneCount(); ++i)
    for (engine::Button* b : engine.SceneAt(i).FindObjectsOfType<engine::Button>()) {
      if (!b->Owner().ActiveInHierarchy()) continue;
      ++controls;
      for (auto* piece : pieces) {
        const float gap = Gap(OnScreen(piece->Owner()), OnScreen(b->Owner())) / scale;
        EXPECT_GE(gap, 40) << piece->Owner().Name() << " and " << b->Owner().Parent()->Name() << "/" << b->Owner().Name();
      }
    }
  EXPECT_GT(controls, 0);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenShapesTest,
                         ::testing::Values("", "phone", "tablet", "iPhoneX", "iPhoneXsMax", "Pixel3XL_LSR"),
                         [](const auto& info) { return std::string(*info.param ? info.param : "desktop"); });

TEST_F(GameSceneTest, LevelCompleteWindowShowsAndItsHideEndsInCheckAnimationComplete) {
  Start("");
  auto* windows = engine.FindObjectOfType<ui::WindowManager>();
  ASSERT_NE(windows, nullptr);
  auto* window = windows->ShowWindow<ui::CompleteLevelWindow>(nullptr, ui::WindowManager::Common);
  ASSERT_NE(window, nullptr);
  RunFor(1.0);
  EXPECT_TRUE(log.Contains("Show CompleteLevelWindow"));
  EXPECT_TRUE(window->Owner().ActiveInHierarchy());
  ui.SaveScreenshot(ScreensDir() / "level-complete.png");
  SceneObject* panel = window->Owner().FindChild("Panel");
  ASSERT_NE(panel, nullptr);
  EXPECT_NEAR(panel->Rect().localScale.x, 1, 0.01);
  window->Hide();
  RunFor(0.5);
  EXPECT_FALSE(window->Owner().ActiveSelf()) << "the hide animation's CheckAnimationComplete closed it";
  EXPECT_TRUE(windows->ActiveWindows().empty());
}

// A window's large panel is drawn in many small triangles: no pixel between them may show the screen
// behind it (thin grey lines ran across the privacy text on tablets).
TEST_F(GameSceneTest, ThePrivacyPanelIsWholeOnATablet) {
  Start("tablet");
  auto* windows = engine.FindObjectOfType<ui::WindowManager>();
  ASSERT_NE(windows, nullptr);
  windows->ShowWindow<ui::ParentsInfoWindow>(nullptr, ui::WindowManager::Lower)->OpenPrivacyPolicy();
  RunFor(1.0);
  Capture();
  SceneObject* panel = windows->Owner().FindChild("PrivacyPolicyWindow/Panel");
  ASSERT_NE(panel, nullptr);
  // The panel's white margin left of the text, top to bottom, clear of its rounded corners.
  const auto c = panel->Rect().WorldCorners();
  const float scale = engine.FindObjectOfType<engine::Canvas>()->ScaleFactor();
  int stray = 0;
  for (int y = int(c[0].y + 80 * scale); y < int(c[2].y - 80 * scale); ++y)
    for (int x = int(c[0].x + 30 * scale); x < int(c[0].x + 80 * scale); ++x) stray += Pixel(x, y).r < 235;
  EXPECT_EQ(stray, 0) << "pixels of the screen behind show through the panel";
}

// The Jigsaw frame is drawn a tenth larger than the board; its opening must be the picture's square, or
// the picture's corners cover the frame's rounded inner corners and its edges hide the frame's inner line.
TEST_F(GameSceneTest, TheJigsawFramesOpeningIsWhereTheBoardPutsThePicture) {
  auto frame = scenes::UiArt("jigsaw_board");
  ASSERT_TRUE(frame && frame->texture);
  const engine::Texture& art = *frame->texture;
  const float pixelsPerUnit = float(art.Width()) / (scenes::kJigsawBoardSize + 80);
  const int edge = int(std::lround(40 * pixelsPerUnit)), inside = edge + 7, far = art.Width() - 1 - inside;
  const engine::Color32 opening = art.GetPixel(art.Width() / 2, art.Height() / 2);
  for (auto [x, y] : {std::pair{inside, inside}, {far, inside}, {inside, far}, {far, far}, {inside, art.Height() / 2},
                      {art.Width() / 2, far}}) {
    const engine::Color32 c = art.GetPixel(x, y);
    EXPECT_TRUE(std::abs(c.r - opening.r) + std::abs(c.g - opening.g) + std::abs(c.b - opening.b) < 12)
        << "at " << x << ", " << y << " the frame shows under the picture";
  }
}

TEST_F(GameSceneTest, EveryPieceOfScreenArtIsBakedAtItsManifestSize) {
  std::ifstream in(std::filesystem::path(PLAYROOM_SOURCE_DIR) / "assets/ui/manifest.json");
  std::stringstream text;
  text << in.rdbuf();
  auto manifest = nlohmann::json::parse(text.str());
  ASSERT_GT(manifest.size(), 40u);
  for (auto& [name, entry] : manifest.items()) {
    auto sprite = scenes::UiArt(name);
    ASSERT_NE(sprite, nullptr) << name;
    EXPECT_EQ(sprite->Size().x, entry["width"].get<float>()) << name;
    EXPECT_EQ(sprite->Size().y, entry["height"].get<float>()) << name;
  }
  EXPECT_EQ(log.Errors(), 0);
}

}  // namespace
