/*
 * Routes page turns between the scroll view, the game bus and the page dots. Awake hooks up the
 * view's two page callbacks and the arrow buttons; both callbacks end in PageOpened, so a page can
 * be announced when it changes and again when it settles. Enabling the object first applies the
 * reading direction, then starts a routine that jumps to the saved page. The view's rightToLeft
 * flag is shared state: SetRightToLeft writes it and the arrow handlers read it.
 */
#include "game/ui/level_page_scroller.h"

#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/grid_layout_group.h"
#include "game/audio/sounds_titles.h"
#include "game/localization/localization_manager.h"
#include "game/save/level_status_controller.h"
#include "game/shell/game_bus.h"
#include "game/shell/global_di_handler.h"
#include "game/ui/level_item.h"
#include "game/ui/points_manager.h"

namespace ui {

using shell::GameBus;

void LevelPageScroller::Awake() {
  if (!scrollView) scrollView = GetComponent<engine::PagedScrollView>();
  if (!scrollView) {
    engine::Log::Error("LevelPageScroller on \"{}\" has no paged scroll view", Owner().Name());
    return;
  }
  if (!pageContent) pageContent = scrollView->content;
  scrollView->onPageChanged.AddListener(*this, [this](int page) { PageOpened(page); });
  scrollView->onPageSettled.AddListener(*this, [this](int page) {
    GameBus::PageStopEvent.Invoke(page);
    PageOpened(page);
  });
  if (!pointsManager) return;
  // An arrow that is unset or has no Button is skipped. The bound handler picks next or previous
  // at the moment of the tap, so a language change needs no new binding.
  auto bind = [this](const engine::Ref<engine::SceneObject>& arrow, void (LevelPageScroller::*turn)()) {
    engine::Button* button = arrow ? arrow->GetComponent<engine::Button>() : nullptr;
    if (button) button->onClick.AddListener(*this, [this, turn] { (this->*turn)(); });
  };
  bind(pointsManager->buttonRight, &LevelPageScroller::TurnRight);
  bind(pointsManager->buttonRight2, &LevelPageScroller::TurnRight);
  bind(pointsManager->buttonLeft, &LevelPageScroller::TurnLeft);
  bind(pointsManager->buttonLeft2, &LevelPageScroller::TurnLeft);
}

// Runs on every enable, so followingLanguage_ keeps the listener from being added twice. Without a
// language service the layout is left to right, and the next enable looks for the service again.
void LevelPageScroller::FollowLanguage() {
  auto* languages = shell::GlobalDIHandler::GetItem<localization::LocalizationManager>();
  SetRightToLeft(languages && languages->OnRTL());
  if (languages && !followingLanguage_) {
    followingLanguage_ = true;
    languages->LanguageChanged.AddListener(*this, [this] { FollowLanguage(); });
  }
}

void LevelPageScroller::SetRightToLeft(bool rightToLeft) {
  if (scrollView) {
    // Each page's tiles read from the top right too, like the text of the language.
    if (engine::SceneObject* pages = scrollView->content.Get())
      for (std::size_t i = 0; i < pages->ChildCount(); ++i)
        if (auto* grid = pages->Child(i).GetComponent<engine::GridLayoutGroup>())
          grid->startCorner = rightToLeft ? engine::GridLayoutGroup::Corner::UpperRight
                                          : engine::GridLayoutGroup::Corner::UpperLeft;
    // The flag and the grid corners must be set before UpdateLayout, or the pages would be laid
    // out in the old direction.
    scrollView->rightToLeft = rightToLeft;
    scrollView->UpdateLayout();
  }
  if (pointsManager) pointsManager->SetRightToLeft(rightToLeft);
}

void LevelPageScroller::TurnRight() {
  if (scrollView && scrollView->rightToLeft) PreviousPage();
  else NextPage();
}

void LevelPageScroller::TurnLeft() {
  if (scrollView && scrollView->rightToLeft) NextPage();
  else PreviousPage();
}

void LevelPageScroller::PageOpened(int page) {
  GameBus::PageOpenEvent.Invoke(page);
  if (pointsManager) pointsManager->PageChanged();
}

void LevelPageScroller::OnEnable() {
  FollowLanguage();
  StartRoutine(OpenSavedPage());
}

// The pages are laid out only once the screen has been shown, so the jump waits two frames; hiding the
// content meanwhile keeps the first page from flashing up before the saved one.
engine::Routine LevelPageScroller::OpenSavedPage() {
  if (pageContent) pageContent->SetActive(false);
  co_await engine::NextFrame();
  co_await engine::NextFrame();
  // The index is read after the two frames, not at the enable, so a value stored in between is the
  // one used.
  SetCurrentPage(save::LevelStatusController::GetLevelsPageIndex(LevelItem::GameType));
  if (pageContent) pageContent->SetActive(true);
}

int LevelPageScroller::CurrentPage() const { return scrollView ? scrollView->CurrentPage() : 0; }

void LevelPageScroller::SetCurrentPage(int page) {
  if (scrollView) scrollView->SetCurrentPage(page);
}

void LevelPageScroller::UpdateLayout() {
  if (scrollView) scrollView->UpdateLayout();
}

void LevelPageScroller::PlaySwipe() {
  // Looked up at the time of use; if there is still no sound service, the page turns silently.
  shell::GlobalDIHandler::Resolve(soundsManager);
  if (soundsManager) soundsManager->PlaySound(audio::SoundsTitles::PageSwipe);
}

void LevelPageScroller::NextPage() {
  if (!scrollView) return;
  PlaySwipe();
  scrollView->NextPage();
}

void LevelPageScroller::PreviousPage() {
  if (!scrollView) return;
  PlaySwipe();
  scrollView->PreviousPage();
}

}  // namespace ui
