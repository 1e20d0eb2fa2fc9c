// The real game, headless, with a job executor as in a window: while a level is played the menu's and
// the level screen's pictures hold neither a renderer copy nor CPU pixels, and the back button reads
// them back ahead of their showing, so neither screen decodes a picture in the frame it appears.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/inline_executor.h"
#include "game/flow/games_handler.h"
#include "game/ui/level_item.h"
#include "game/ui/level_screen.h"
#include "game/ui/menu_animation.h"
#include "game/ui/screen_manager.h"
#include "tests/support/real_game_fixture.h"

namespace {

using engine::SceneObject;
using engine::Texture;

// Every picture shown by an image under `root` that shows whenever `root` does (the screen itself may be hidden).
std::vector<std::shared_ptr<Texture>> PicturesUnder(const SceneObject& root) {
  std::vector<std::shared_ptr<Texture>> out;
  for (const engine::Image* image : root.GetComponentsInChildren<engine::Image>(true)) {
    bool shows = true;
    for (const SceneObject* o = &image->Owner(); o != &root; o = o->Parent()) shows = shows && o->ActiveSelf();
    if (shows && image->sprite && image->sprite->texture) out.push_back(image->sprite->texture);
  }
  return out;
}

// Pictures from files (the ones a screen can let go of altogether) that hold their CPU pixels now.
int WithPixels(const SceneObject& root) {
  int n = 0;
  for (const auto& t : PicturesUnder(root)) n += t->Source() && t->HasPixels() ? 1 : 0;
  return n;
}
// Pictures from files that would have to be decoded to be drawn (neither pixels nor a renderer copy).
int Undecoded(const SceneObject& root) {
  int n = 0;
  for (const auto& t : PicturesUnder(root)) n += t->Source() && !t->HasPixels() && !t->rendererData ? 1 : 0;
  return n;
}

class HiddenScreenPicturesTest : public testing_support::RealGameFixture {
 protected:
  HiddenScreenPicturesTest() {
    engine.GetTasks().UseExecutor(std::make_unique<engine::InlineExecutor>(engine::InlineExecutor::Mode::Immediate));
  }
};

TEST_F(HiddenScreenPicturesTest, LetGoWhileAGameRunsAndReadBackBeforeTheScreensReturn) {
  StartGame();
  ui::MenuAnimation* menu = WaitForMenu();
  ASSERT_NE(menu, nullptr);
  Capture();
  SceneObject& menuScreen = *menu->Owner().Parent()->FindChild("MenuScreen");
  Tap(*MenuButtonOf(*menu, shell::Jigsaw));
  ui::LevelScreen* screen = WaitForLevelScreen(shell::Jigsaw);
  ASSERT_NE(screen, nullptr);
  Step(60);
  Capture();
  SceneObject& levels = screen->Owner();
  const int menuFiles = int(PicturesUnder(menuScreen).size());
  ASSERT_GT(menuFiles, 5);

  Tap(screen->levelItems[0]->Owner());
  SceneObject& view = engine.FindObjectOfType<flow::GamesHandler>()->jigsawGameHandler->Owner();
  ASSERT_TRUE(StepUntil([&] { return view.ActiveInHierarchy(); }, 3));
  Step(2);
  // What the game draws too (the back button) stays; everything else is gone.
  std::vector<const Texture*> shared;
  for (const engine::Image* image : view.GetComponentsInChildren<engine::Image>(false))
    if (image->sprite) shared.push_back(image->sprite->texture.get());
  for (const SceneObject* hidden : {&menuScreen, &levels}) {
    for (const auto& t : PicturesUnder(*hidden)) {
      if (std::find(shared.begin(), shared.end(), t.get()) == shared.end()) {
        EXPECT_EQ(t->rendererData, nullptr) << t->name;
      }
    }
    EXPECT_EQ(WithPixels(*hidden), 0) << hidden->Name() << ": pictures from files keep no pixels";
    EXPECT_GT(Undecoded(*hidden), 3) << hidden->Name();
  }
  EXPECT_TRUE(log.Contains("pictures of the hidden menu and level screen let go"));

  // Back: the level screen's pictures are read back during the 0.3 s before it shows.
  Step(60);
  Tap(*view.FindChild("SafeArea/BackButton"));
  ASSERT_FALSE(levels.ActiveInHierarchy());
  EXPECT_EQ(Undecoded(levels), 0) << "every picture from a file is back before the screen shows";
  ASSERT_TRUE(StepUntil([&] { return levels.ActiveInHierarchy(); }, 2));
  const auto restores = Texture::RestoreCount();
  Capture();
  EXPECT_EQ(Texture::RestoreCount(), restores) << "nothing decoded in the level screen's first frame";
  EXPECT_EQ(WithPixels(levels), 0) << "uploaded, the pixels go again";

  // The menu was read back as the level screen returned: its first frame decodes nothing either.
  Step(30);
  Tap(*engine.FindObjectOfType<ui::ScreenManager>()->backButton);
  ASSERT_TRUE(StepUntil([&] { return menuScreen.ActiveInHierarchy(); }, 2));
  const auto beforeMenu = Texture::RestoreCount();
  Capture();
  EXPECT_EQ(Texture::RestoreCount(), beforeMenu) << "nothing decoded in the menu's first frame";
  EXPECT_EQ(log.Errors(), 0);
}

}  // namespace
