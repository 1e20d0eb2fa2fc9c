// Magic colouring inside the real game scene, by a finger only: the level screen's tile 25 opens the
// magic-colouring view, the demo's solver scribbles every zone (and past its edges), the picture is
// evened out zone by zone, Next saves it and opens level 26, and the saved picture shows each zone in
// one palette colour (read from the saved PNG against the level's zone map).
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "game/content/images_manager.h"
#include "game/content/so_levels_container.h"
#include "game/content/so_painting.h"
#include "game/demo/demo_pointer.h"
#include "game/demo/zone_painting_solver.h"
#include "game/flow/scene_controller.h"
#include "game/painting/game_manager.h"
#include "game/painting/painting_by_shader.h"
#include "game/painting/zone_painting_level.h"
#include "game/save/level_status_controller.h"
#include "game/shell/base/game_type.h"
#include "game/shell/const.h"
#include "tests/support/real_game_fixture.h"

namespace zone_painting_in_game_tests {

using engine::Color32;

class ZoneFinger : public engine::Component {
 public:
  void Solve(demo::DemoPointer& pointer) {
    StartRoutine([](ZoneFinger* self, demo::DemoPointer& p) -> engine::Routine {
      demo::ZonePaintingSolver solver;
      co_await solver.Solve(p, self->stuck);
      self->done = true;
    }(this, pointer));
  }
  std::string stuck;
  bool done = false;
};

class ZonePaintingInGameTest : public testing_support::RealGameFixture {
 protected:
  painting::ZonePaintingLevel* Level() { return engine.FindObjectOfType<painting::ZonePaintingLevel>(); }
  bool Running(int level) {
    auto* m = engine.FindObjectOfType<painting::GameManager>();
    auto* l = Level();
    return m && l && l->surface && m->CurrentKind() == content::PaintingKind::Magic &&
           l->surface->CurrentLevel() == level && l->surface->StartedChecking() && l->surface->nextBtn &&
           l->surface->nextBtn->ActiveInHierarchy();
  }
  demo::DemoPointer pointer_{Pointer()};
};

TEST_F(ZonePaintingInGameTest, ScribbledZonesAreEvenedOutAndSavedOneColourEach) {
  save::LevelStatusController::SetLevelsPageIndex(shell::Painting, 2);
  StartGame();
  ui::MenuAnimation* menu = WaitForMenu();
  ASSERT_TRUE(menu);
  Step(30);
  Tap(*MenuButtonOf(*menu, shell::Painting));
  ui::LevelScreen* screen = nullptr;
  ASSERT_TRUE(StepUntil(
      [&] {
        screen = engine.FindObjectOfType<ui::LevelScreen>();
        return screen && screen->levelItems.size() > 24 && screen->levelItems[24] &&
               screen->levelItems[24]->Owner().ActiveInHierarchy();
      },
      5));
  Step(30);
  Tap(screen->levelItems[24]->Owner());
  ASSERT_TRUE(StepUntil([&] { return Running(25); }, 8));
  painting::PaintingByShader& surface = *Level()->surface;
  ASSERT_GE(surface.Zones().Count(), 3);

  auto& finger = engine.CreateScene("Demo").CreateObject("Finger").AddComponent<ZoneFinger>();
  finger.Solve(pointer_);
  ASSERT_TRUE(StepUntil([&] { return surface.LevelCompleted() || finger.done; }, 60)) << finger.stuck;
  ASSERT_TRUE(StepUntil([&] { return surface.PresentationDone() || finger.done; }, 10)) << finger.stuck;
  ASSERT_TRUE(StepUntil([&] { return finger.done; }, 5));
  ASSERT_TRUE(finger.stuck.empty()) << finger.stuck;
  EXPECT_TRUE(std::find_if(sounds.begin(), sounds.end(), [](const engine::SoundStart& s) {
                return s.clip == "PaintingComplete";
              }) != sounds.end());

  // The solver's part ends with the picture evened out, or once it has tapped Next itself.
  if (surface.CurrentLevel() == 25 && surface.nextBtn && surface.nextBtn->ActiveInHierarchy()) Tap(*surface.nextBtn);
  ASSERT_TRUE(StepUntil([&] { return Running(26); }, 8));

  // The saved picture of level 25 against its zone map: away from the lines, every zone one colour of
  // the level's palette.
  auto saved = content::ImagesManager::LoadImage("25", shell::Const::RENDER_PATH);
  auto record = std::dynamic_pointer_cast<content::SOPainting>(content::SOLevelsContainer::GetLevel(shell::Painting, 24, false));
  ASSERT_TRUE(saved && record);
  auto zones = record->GetZones();
  auto lines = record->linesOnly.Get();
  ASSERT_TRUE(zones && lines && lines->texture);
  ASSERT_EQ(saved->Width(), zones->Width());
  std::set<std::uint32_t> palette;
  for (engine::Color c : painting::ZonePaintingLevel::MagicPalette(record->Colors)) palette.insert(engine::ToColor32(c).Word());
  std::map<std::uint32_t, std::set<std::uint32_t>> coloursOfZone;
  for (engine::Color z : record->Zones) coloursOfZone[engine::ToColor32(z).Word()];
  for (int y = 0; y < zones->Height(); ++y)
    for (int x = 0; x < zones->Width(); ++x) {
      auto zone = coloursOfZone.find(zones->GetPixel(x, y).Word());
      if (zone == coloursOfZone.end() || lines->texture->GetPixel(x, y).a != 0) continue;
      zone->second.insert(saved->GetPixel(x, y).Word());
    }
  int checked = 0;
  for (const auto& [zone, colours] : coloursOfZone) {
    if (colours.empty()) continue;  // a zone hidden by others in the drawing
    ++checked;
    SCOPED_TRACE("zone " + std::to_string(zone));
    ASSERT_EQ(colours.size(), 1u) << "a zone saved in more than one colour";
    EXPECT_TRUE(palette.count(*colours.begin())) << "a zone saved in a colour not of the palette";
  }
  EXPECT_GE(checked, 3);
}

}  // namespace zone_painting_in_game_tests
