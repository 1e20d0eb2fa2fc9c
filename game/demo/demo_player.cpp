/*
 * Plays a plan as a chain of coroutines that tap or swipe and then wait for the game to show the
 * expected result. Start creates the pointer and launches Run, which picks the plan; EnterMenu
 * finds the menu and OpenLevelScreen finds the level screen, and the later steps use what these
 * leave in menu_ and screen_. A step that fails calls Stuck and returns normally, so callers have
 * to check Failed() before they go on. Scene objects are held in Refs across waits, since they may
 * be destroyed meanwhile.
 */
#include "game/demo/demo_player.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_system.h"
#include "game/content/so_levels_container.h"
#include "game/demo/level_solver.h"
#include "game/demo/parents_tour.h"
#include "game/flow/games_handler.h"
#include "game/flow/scene_controller.h"
#include "game/shell/base/game_type.h"
#include "game/ui/complete_level_window.h"
#include "game/ui/level_item.h"
#include "game/ui/level_page_scroller.h"
#include "game/ui/level_screen.h"
#include "game/ui/menu_animation.h"
#include "game/ui/points_manager.h"
#include "game/ui/screen_manager.h"

namespace demo {
namespace {

engine::Component* HandlerOf(int game) {
  auto* games = engine::Engine::Current().FindObjectOfType<flow::GamesHandler>();
  return games ? games->HandlerFor(game) : nullptr;
}

/// The menu's button index of `game`, or -1.
int ButtonOf(int game) {
  // Searches the menu's own button-to-game mapping backwards, so the two cannot disagree.
  for (int i = 0; i < 4; ++i)
    if (ui::MenuAnimation::GetGameIndexByButtonIndex(i) == game) return i;
  return -1;
}

/// Whether the level-complete window is on screen.
bool CompleteWindowShowing() {
  auto* window = engine::Engine::Current().FindObjectOfType<ui::CompleteLevelWindow>();
  // The window object can exist while hidden, so finding it is not enough.
  return window && window->Owner().ActiveInHierarchy();
}

/// The arrow of a pair that is on screen, or null.
engine::SceneObject* Showing(engine::SceneObject* a, engine::SceneObject* b) {
  if (a && a->ActiveInHierarchy()) return a;
  if (b && b->ActiveInHierarchy()) return b;
  return nullptr;
}

// A level plan "<game>:<first>-<last>": the game (a GameType value) and the levels, or nothing.
struct LevelPlan {
  // A parsed plan has 1 <= first <= last and a game that has a menu button.
  int game, first, last;
};
std::optional<LevelPlan> ParseLevelPlan(std::string_view plan) {
  // The dash is looked for after the colon. In "jigsaw:1-3" the colon is at 6 and the dash at 8,
  // so the numbers are the one character at 7 and the rest from 9.
  auto colon = plan.find(':'), dash = plan.find('-', colon == std::string_view::npos ? 0 : colon);
  if (colon == std::string_view::npos || dash == std::string_view::npos) return std::nullopt;
  auto number = [](std::string_view text, int& out) {
    // The whole text has to be a number of at least 1: "", "0" and "2x" all fail.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && out >= 1;
  };
  LevelPlan p{};
  if (!number(plan.substr(colon + 1, dash - colon - 1), p.first) || !number(plan.substr(dash + 1), p.last) ||
      p.last < p.first)
    return std::nullopt;
  p.game = LevelSolver::GameNamed(plan.substr(0, colon));
  if (p.game == 0 || ButtonOf(p.game) < 0) return std::nullopt;
  return p;
}

}  // namespace

bool DemoPlayer::IsKnownPlan(std::string_view name) {
  if (name == "menu-tour" || name == "parents") return true;
  auto plan = ParseLevelPlan(name);
  // Parsing proves only that the menu offers the game; playing its levels also needs a solver.
  return plan && LevelSolver::For(plan->game) != nullptr;
}

void DemoPlayer::Start() {
  if (!window) {
    Stuck("start: the demo has no window to touch");
    return;
  }
  // Created before Run starts, because every tap and swipe of the plan goes through it.
  pointer_ = std::make_unique<DemoPointer>(*window);
  StartRoutine(Run());
}

void DemoPlayer::Stuck(std::string what) {
  // Only the first failure counts: later calls return here, so where_ keeps the original cause,
  // and a finished plan cannot turn into a stuck one.
  if (state_ != State::Running) return;
  state_ = State::Stuck;
  where_ = std::move(what);
  engine::Log::Error("demo: stuck at {} (t = {:.2f} s)", where_, engine::Time::GameTime());
  Shot("stuck");
}

void DemoPlayer::Shot(const std::string& name) {
  if (screenshotDir.empty()) return;
  // The running number keeps the files in the order they were taken, as in "01-loading.png" and
  // "02-menu.png". It advances only when there is a folder to save to.
  engine::UiSystem::Get().SaveScreenshot(screenshotDir / fmt::format("{:02}-{}.png", ++shots_, name));
}

engine::Routine DemoPlayer::TapAnswered(engine::Ref<engine::SceneObject> target, std::function<bool()> answered,
                                        std::string what) {
  for (int tap = 1; tap <= 2 && target; ++tap) {
    // Measured anew for each tap, so a target that has moved since the first try is hit where it
    // is now.
    const engine::Vec2 at = DemoPointer::CenterOf(*target);
    co_await pointer_->Tap(at);
    for (double until = engine::Time::GameTime() + 1; !answered() && engine::Time::GameTime() < until;)
      co_await engine::NextFrame();
    // Returns in the same way whether or not the game answered; the caller's next wait finds out.
    // The target is tested again because it may have gone during the wait.
    if (answered() || tap == 2 || !target) co_return;
    const engine::Graphic* under = engine::EventSystem::Current().Raycast(at);
    engine::Log::Info("demo: {} did not answer a tap at ({:.0f}, {:.0f}) over \"{}\"; tapping again", what, at.x, at.y,
                      under ? under->Owner().Name() : std::string("nothing"));
  }
}

engine::Routine DemoPlayer::WaitFor(std::function<bool()> done, float seconds, std::string what) {
  const double until = engine::Time::GameTime() + seconds;
  // The condition is tested before the clock, so one that already holds costs no frame, and one
  // that comes true on the last frame still counts. The lambdas passed in may capture the caller's
  // locals by reference, because the caller stays suspended in its co_await until this routine
  // ends.
  while (!done()) {
    if (engine::Time::GameTime() > until) {
      Stuck(std::move(what));
      co_return;
    }
    co_await engine::NextFrame();
  }
}

engine::Routine DemoPlayer::Run() {
  if (plan == "menu-tour") {
    co_await MenuTour();
  } else if (plan == "parents") {
    co_await EnterMenu();
    // The tour takes its screenshots through Shot, so they share the numbering and the folder of
    // the other pictures.
    ParentsTour tour(*this, *pointer_, [this](const std::string& name) { Shot(name); });
    std::string stuck;
    if (!Failed()) co_await tour.Run(stuck);
    // The tour reports trouble through the string; an empty one means that it got through.
    if (!stuck.empty()) Stuck("parents' corner: " + stuck);
  } else if (auto levels = ParseLevelPlan(plan)) {
    co_await EnterMenu();
    if (!Failed()) co_await PlayLevels(levels->game, levels->first, levels->last);
  } else {
    Stuck("plan \"" + plan + "\": no such plan");
  }
  // Stuck may have been called in any branch above, and that state must not be overwritten with
  // Done.
  if (state_ == State::Running) {
    state_ = State::Done;
    engine::Log::Info("demo: plan \"{}\" done at t = {:.2f} s", plan, engine::Time::GameTime());
  }
}

engine::Routine DemoPlayer::EnterMenu() {
  engine::Engine& engine = engine::Engine::Current();
  // The loading canvas has to be seen first: the next wait asks for it to be absent, which is also
  // true before it appears.
  co_await WaitFor([&] { return engine.Find("InitialLoadingCanvas") != nullptr; }, 2, "the loading screen");
  if (Failed()) co_return;
  co_await engine::Wait(0.5f);
  Shot("loading");
  co_await WaitFor(
      [&] {
        // Looked up again on each frame until the menu exists; the Ref stays in menu_ for
        // OpenLevelScreen and TourGame.
        menu_ = engine.FindObjectOfType<ui::MenuAnimation>();
        return menu_ && ui::MenuAnimation::_areButtonsEnabled && !engine.Find("InitialLoadingCanvas");
      },
      6, "the main menu after loading");
  if (Failed()) co_return;
  co_await engine::Wait(2.2f);  // the entry: final chord, then the music and the wobble
  Shot("menu");
}

engine::Routine DemoPlayer::MenuTour() {
  co_await EnterMenu();
  // Goes in the order of the buttons, not of the game types. Each TourGame ends back on the menu,
  // which is where the next one has to begin.
  for (int button = 0; button < 4 && !Failed(); ++button) co_await TourGame(ui::MenuAnimation::GetGameIndexByButtonIndex(button));
}

engine::Routine DemoPlayer::OpenLevelScreen(int game) {
  engine::Engine& engine = engine::Engine::Current();
  const int buttonIndex = ButtonOf(game);
  const std::string name = LevelSolver::NameOf(game);
  // Needs the menu that EnterMenu found, and a button in the slot for this game.
  if (!menu_ || buttonIndex < 0 || std::size_t(buttonIndex) >= menu_->_gameButtonList.size() ||
      !menu_->_gameButtonList[std::size_t(buttonIndex)]) {
    Stuck("the menu's " + name + " button");
    co_return;
  }
  engine::Log::Info("demo: {} button", name);
  // The menu locks its buttons the moment one answers.
  co_await TapAnswered(menu_->_gameButtonList[std::size_t(buttonIndex)], [] { return !ui::MenuAnimation::_areButtonsEnabled; },
                       "the " + name + " button");
  // Checking CurrentGameIndex as well keeps a level screen that still shows another game from
  // passing. On success screen_ is set, and callers use it without waiting again.
  co_await WaitFor(
      [&] {
        screen_ = engine.FindObjectOfType<ui::LevelScreen>();
        // The screen opens on the page saved last time, so any shown tile will do, not only the first.
        return screen_ && ui::LevelScreen::CurrentGameIndex == game &&
               std::any_of(screen_->levelItems.begin(), screen_->levelItems.end(),
                           [](const auto& item) { return item && item->Owner().ActiveInHierarchy(); });
      },
      5, "the " + name + " level screen after its button");
  if (!Failed()) co_await engine::Wait(0.6f);
}

engine::Routine DemoPlayer::PlayLevels(int game, int first, int last) {
  const std::string name = LevelSolver::NameOf(game);
  LevelSolver* solver = LevelSolver::For(game);
  if (!solver) {
    Stuck("a way to solve " + name + " levels");
    co_return;
  }
  co_await OpenLevelScreen(game);
  if (Failed()) co_return;
  engine::Ref<ui::LevelScreen> screen = screen_;
  // `first` counts from 1 and the tiles from 0. The tile has to exist here even if its page is not
  // the one on screen.
  if (!screen || std::size_t(first) > screen->levelItems.size() || !screen->levelItems[std::size_t(first - 1)]) {
    Stuck(fmt::format("level {} on the {} level screen", first, name));
    co_return;
  }
  // Page to the page that holds the first level: forward, or back when a saved page lies past it.
  engine::Ref<ui::LevelPageScroller> scroller = screen->pageScroller;
  // Each TurnPage either lands on the neighbouring page or ends the plan as stuck, so the loop
  // does not keep tapping at a page that fails to turn.
  const int page = flow::SceneController::PageOfLevel(first);
  while (!Failed() && screen && scroller && scroller->CurrentPage() != page)
    co_await TurnPage(*screen, name, scroller->CurrentPage() < page);
  if (Failed() || !screen) co_return;
  engine::Log::Info("demo: {} level {}", name, first);
  // A tile that answers plays its zoom and holds the screen's touches until its level starts.
  // Named, not a temporary inside the co_await: there g++ 12 mishandles a closure holding a Ref, and the
  // level screen's handle was freed while Refs to it lived (AddressSanitizer, every demo plan).
  std::function<bool()> tileAnswered = [screen] { return !screen || screen->_isTouchDisabled; };
  co_await TapAnswered(&screen->levelItems[std::size_t(first - 1)]->Owner(), tileAnswered,
                       fmt::format("the tile of {} level {}", name, first));
  engine::Ref<engine::Component> handler = HandlerOf(game);
  // A null handler never meets this condition, so a game without one also ends as stuck here,
  // after 4 seconds.
  co_await WaitFor([&] { return handler && handler->Owner().ActiveInHierarchy(); }, 4,
                   fmt::format("the {} game after tapping level {}", name, first));
  // After the last level the game wraps to the first, and a longer plan follows it round.
  const auto catalogue = content::SOLevelsContainer::Instance();
  // At least 1, because the count is a divisor below. Without a catalogue `last` stands in, and
  // then no level wraps.
  const int count = std::max(1, catalogue ? catalogue->GetLevelCount(game) : last);
  for (int planned = first; planned <= last && !Failed(); ++planned) {
    // Shifts to 0-based for the remainder and back again: with 10 levels, planned 10 gives 9 % 10
    // + 1 = 10, and planned 11 gives 10 % 10 + 1 = 1.
    const int level = (planned - 1) % count + 1;
    // The solver must not start before the game has reached the expected level. On later rounds
    // this also checks that the game moved on to the right one.
    co_await WaitFor([&] { return flow::SceneController::currentLevel == level; }, 15,
                     fmt::format("{} level {} to start", name, level));
    if (Failed()) co_return;
    co_await engine::Wait(6.0f);  // the board slides in and the pieces fly to their places
    Shot(fmt::format("{}-level{}-play", name, level));
    std::string stuck;
    co_await solver->Solve(*pointer_, stuck);
    // The solver explains a failure in `stuck`. The string is still empty when MoveOn receives it
    // below, so one variable serves both calls.
    if (!stuck.empty()) {
      Stuck(fmt::format("{} level {}: {}", name, level, stuck));
      co_return;
    }
    co_await engine::Wait(1.0f);
    Shot(fmt::format("{}-level{}-solved", name, level));
    // The games that celebrate with the level-complete window show it a little later (Mixup once the
    // picture has come together and been named): photograph it once its show animation has played. The
    // Jigsaw one moves on after a frame, the painting pages have none.
    const float windowWithin = game == int(shell::GameType::Merge) ? 12.0f : 5.0f;
    // Running out of time here is no failure, since not every game shows the window. The loop also
    // stops once the level changes, because the game has then moved on by itself.
    for (float waited = 0; waited < windowWithin && !CompleteWindowShowing() && flow::SceneController::currentLevel == level;
         waited += 0.1f)
      co_await engine::Wait(0.1f);
    if (CompleteWindowShowing()) {
      co_await engine::Wait(0.8f);
      // Tested again because the window may have closed during the 0.8 seconds.
      if (CompleteWindowShowing()) Shot(fmt::format("{}-level{}-complete", name, level));
    }
    co_await solver->MoveOn(*pointer_, stuck);
    if (!stuck.empty()) {
      Stuck(fmt::format("{} level {}: {}", name, level, stuck));
      co_return;
    }
    // This applies to the last planned level too: a plan for levels 1 to 3 is done only once the
    // current level is no longer 3.
    co_await WaitFor([&] { return flow::SceneController::currentLevel != level; }, 20,
                     fmt::format("the {} game to move on from level {}", name, level));
    if (Failed()) co_return;
    engine::Log::Info("demo: {} level {} complete, on to level {}", name, level, flow::SceneController::currentLevel);
  }
}

engine::Routine DemoPlayer::TourGame(int game) {
  engine::Engine& engine = engine::Engine::Current();
  const std::string name = LevelSolver::NameOf(game);
  co_await OpenLevelScreen(game);
  if (Failed()) co_return;
  engine::Ref<ui::LevelScreen> screen = screen_;
  // Besides taking pictures, this brings the screen back to its first page, whichever page it
  // opened on, so that the first tile is there to be tapped below.
  co_await PageThrough(*screen, name);
  if (Failed() || !screen) co_return;

  // The first level: its tile, then the game's view.
  engine::Log::Info("demo: {} level 1", name);
  co_await pointer_->Tap(DemoPointer::CenterOf(screen->levelItems[0]->Owner()));
  engine::Ref<engine::Component> handler = HandlerOf(game);
  co_await WaitFor([&] { return handler && handler->Owner().ActiveInHierarchy(); }, 4,
                   "the " + name + " game after tapping level 1");
  if (Failed()) co_return;
  co_await engine::Wait(0.5f);
  Shot(name + "-game");
  // The button is looked up by its path below the handler's object, so renaming either node in the
  // scene ends the tour here.
  engine::SceneObject* back = handler->Owner().FindChild("SafeArea/BackButton");
  if (!back) {
    Stuck("the " + name + " game's back button");
    co_return;
  }
  co_await pointer_->Tap(DemoPointer::CenterOf(*back));
  // Both halves matter: the level screen has to be back and the game's view gone, or the next tap
  // could land on the game.
  co_await WaitFor([&] { return screen && screen->Owner().ActiveInHierarchy() && !handler->Owner().ActiveInHierarchy(); },
                   3, "the " + name + " level screen after the game's back button");
  if (Failed()) co_return;
  co_await engine::Wait(0.8f);
  Shot(name + "-levels-again");

  engine::Ref<ui::ScreenManager> manager = engine.FindObjectOfType<ui::ScreenManager>();
  if (!manager || !manager->backButton) {
    Stuck("the level screen's back button");
    co_return;
  }
  co_await pointer_->Tap(DemoPointer::CenterOf(*manager->backButton));
  // Visible is not enough: the next game of the tour starts with a tap on one of these buttons, so
  // they have to be enabled again.
  co_await WaitFor([&] { return menu_ && menu_->Owner().ActiveInHierarchy() && ui::MenuAnimation::_areButtonsEnabled; }, 3,
                   "the menu after the " + name + " level screen's back button");
  if (Failed()) co_return;
  co_await engine::Wait(0.6f);
}

engine::Routine DemoPlayer::TurnPage(ui::LevelScreen& screen, const std::string& name, bool forward) {
  ui::PointsManager* points = screen.PointsManager.Get();
  engine::Ref<ui::LevelPageScroller> scroller = screen.pageScroller;
  // Pages count from 0 here and from 1 in the messages.
  const int page = scroller ? scroller->CurrentPage() : 0;
  const int next = forward ? page + 1 : page - 1;
  // The arrow that leads on points right, or left in a right-to-left language; the one back, the other way.
  const bool right = (points && points->RightToLeft()) != forward;
  // Left to right, going forward gives false != true, the right arrow, and going back gives false
  // != false, the left one. Right to left, the two swap. Either side has two possible buttons, and
  // Showing picks the one that is visible.
  engine::SceneObject* arrow = !points ? nullptr
                               : right ? Showing(points->buttonRight.Get(), points->buttonRight2.Get())
                                       : Showing(points->buttonLeft.Get(), points->buttonLeft2.Get());
  if (!scroller || !arrow) {
    Stuck(fmt::format("the {} arrow on page {} of the {} level screen", right ? "right" : "left", page + 1, name));
    co_return;
  }
  // The reference parameter cannot tell whether the screen still exists, so the wait below asks a
  // Ref instead.
  engine::Ref<ui::LevelScreen> alive = &screen;
  co_await pointer_->Tap(DemoPointer::CenterOf(*arrow));
  co_await WaitFor([&] { return alive && scroller && scroller->CurrentPage() == next; }, 2,
                   fmt::format("page {} of the {} level screen", next + 1, name));
  co_await engine::Wait(0.5f);
}

engine::Routine DemoPlayer::PageThrough(ui::LevelScreen& screen, const std::string& name) {
  engine::Ref<ui::LevelPageScroller> scroller = screen.pageScroller;
  // Both are needed from the start: the points for the arrows and the reading direction, the
  // scroller for the current page.
  if (!screen.PointsManager || !scroller) {
    Stuck("the " + name + " level screen's pages");
    co_return;
  }
  engine::Ref<ui::LevelScreen> alive = &screen;
  // Forward with the arrows, page by page.
  while (!Failed() && alive && scroller) {
    const int page = scroller->CurrentPage();
    Shot(fmt::format("{}-levels-page{}", name, page + 1));
    // The picture is taken before this test, so the last page is photographed too. With `pages` at
    // 2, the loop takes pages 0, 1 and 2 and then stops.
    if (page >= alive->pages) break;
    co_await TurnPage(*alive, name, true);
  }
  // Back to the first page with swipes, as a child would.
  const engine::Vec2 size = engine::Engine::Current().ScreenSize();
  while (!Failed() && alive && scroller && scroller->CurrentPage() > 0) {
    const int page = scroller->CurrentPage();
    // Back is a swipe to the right, or to the left in a right-to-left language.
    const bool rtl = alive->PointsManager && alive->PointsManager->RightToLeft();
    // On a screen 1000 wide the finger goes from x = 300 to 750, or from 750 to 300 in a
    // right-to-left language, and its height stays the same.
    const engine::Vec2 from{size.x * (rtl ? 0.75f : 0.3f), size.y * 0.9f}, to{size.x * (rtl ? 0.3f : 0.75f), size.y * 0.9f};
    co_await pointer_->Swipe(from, to);
    // `page` is the 0-based page before the swipe, so the target is page - 1, which the message,
    // counting from 1, calls `page`: from index 2 it waits for index 1 and reports page 2.
    co_await WaitFor([&] { return alive && scroller && scroller->CurrentPage() == page - 1; }, 2,
                     fmt::format("a swipe back to page {} of the {} level screen", page, name));
    co_await engine::Wait(0.4f);
  }
}

}  // namespace demo
