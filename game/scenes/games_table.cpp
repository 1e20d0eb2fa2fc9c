/*
 * Holds the constant table that ties each game's type to its names, art, view builder and solver
 * factory. The build functions adapt the games' differing view builders to one signature: they
 * pass on the shared back button and return just the manager. The rows store function pointers, so
 * a view or solver is made only when a caller invokes one.
 */
#include "game/scenes/games_table.h"

#include <array>

#include "game/demo/jigsaw_solver.h"
#include "game/demo/mixup_solver.h"
#include "game/demo/painting_kind_solver.h"
#include "game/demo/painting_puzzle_solver.h"
#include "game/demo/painting_solver.h"
#include "game/demo/putin_solver.h"
#include "game/demo/zone_painting_solver.h"
#include "game/scenes/jigsaw_view.h"
#include "game/scenes/mixup_view.h"
#include "game/scenes/painting_view.h"
#include "game/scenes/putin_view.h"
#include "game/shell/base/game_type.h"

namespace scenes {
namespace {

engine::Component* BuildJigsaw(const GameViewParts& parts) {
  // The view already has its backdrop, so the builder's own background picture is turned off; the
  // manager's levelBg then stays unset by that builder.
  return BuildJigsawView(parts.content, {.background = false, .backButton = parts.backButton, .onBack = {}}).manager.Get();
}

// The image of the view's backdrop, which a game may switch per level.
engine::Image* ViewBackdrop(const GameViewParts& parts) {
  // The content is a child of the view, which makes the backdrop its sibling, reached through the
  // parent. The result is null if the parent, the child or its image is missing.
  engine::SceneObject* backdrop = parts.content.Parent() ? parts.content.Parent()->FindChild("Background") : nullptr;
  return backdrop ? backdrop->GetComponent<engine::Image>() : nullptr;
}

engine::Component* BuildMixup(const GameViewParts& parts) {
  // The view's backdrop becomes each level's background.
  MixupViewOptions options;
  options.background = false;
  options.levelBg = ViewBackdrop(parts);
  options.backButton = parts.backButton;
  return BuildMixupView(parts.content, std::move(options)).manager.Get();
}

engine::Component* BuildPutIn(const GameViewParts& parts) {
  return BuildPutInView(parts.content, {.levelBg = ViewBackdrop(parts), .backButton = parts.backButton, .onBack = {}})
      .manager.Get();
}

engine::Component* BuildPainting(const GameViewParts& parts) {
  return BuildPaintingView(parts.content, {.backButton = parts.backButton, .onBack = {}}).manager.Get();
}

// Each instantiation has the exact signature of makeSolver, so its address can stand in a row.
template <class Solver>
std::unique_ptr<demo::LevelSolver> Make() {
  return std::make_unique<Solver>();
}

// A Painting level is solved by its kind's solver: brush page, magic colouring, painting puzzle.
std::unique_ptr<demo::LevelSolver> MakePaintingSolver() {
  return std::make_unique<demo::PaintingKindSolver>(std::make_unique<demo::PaintingSolver>(),
                                                    std::make_unique<demo::ZonePaintingSolver>(),
                                                    std::make_unique<demo::PaintingPuzzleSolver>());
}

// Rows are filled by position: a swap of two neighbouring texts, such as button name and art,
// would still compile.
const std::array<GameRow, 4> kGames{{
    {shell::PutIn, "putin", "PutInButton", "button_putin", "PutInView", "game_background_putin", &BuildPutIn,
     &Make<demo::PutInSolver>},
    {shell::Merge, "mixup", "MixupButton", "button_mixup", "MixupView", "game_background_mixup", &BuildMixup,
     &Make<demo::MixupSolver>},
    {shell::Jigsaw, "jigsaw", "JigsawButton", "button_jigsaw", "JigsawView", "game_background_jigsaw", &BuildJigsaw,
     &Make<demo::JigsawSolver>},
    {shell::Painting, "painting", "PaintingButton", "button_painting", "PaintingView", "game_background_painting",
     &BuildPainting, &MakePaintingSolver},
}};

}  // namespace

// The span points into a static array, so callers may keep it.
std::span<const GameRow> GamesTable() { return kGames; }

void RegisterDemoGames() {
  // Each call makes fresh solvers and passes their ownership to the registry; a row without a
  // factory registers null.
  for (const GameRow& row : kGames)
    demo::LevelSolver::Register(row.type, std::string(row.name), row.makeSolver ? row.makeSolver() : nullptr);
}

}  // namespace scenes
