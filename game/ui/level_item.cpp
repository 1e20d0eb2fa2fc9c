/*
 * Drives a level tile from bus events and taps. An opening page leads through CheckPage to
 * LoadItem, which stores the record and passes it to InitLevel and LevelDepended to fill the
 * pictures; later openings just show the loaded tile again. Painting tiles add a saved picture,
 * which ReleasePainting drops so that the next page opening loads afresh. A tap starts two timers,
 * the second of which starts the level.
 */
#include "game/ui/level_item.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/run_state.h"
#include "engine/motion/tween.h"
#include "engine/ui/button.h"
#include "game/audio/sounds_titles.h"
#include "game/content/images_manager.h"
#include "game/content/so_painting.h"
#include "game/content/so_levels_container.h"
#include "game/save/level_status_controller.h"
#include "game/save/save_manager.h"
#include "game/shell/const.h"
#include "game/shell/game_bus.h"
#include "game/shell/base/game_type.h"
#include "game/shell/global_di_handler.h"

namespace ui {

using shell::GameBus;

namespace {
// Takes a raw pointer so that optional scene fields can be passed unset; null is ignored.
void Show(engine::Component* c, bool show) {
  if (c) c->Owner().SetActive(show);
}
}  // namespace

void LevelItem::Awake() {
  if (engine::Button* button = GetComponent<engine::Button>()) button->onClick.AddListener(*this, [this] { OnClick(); });
  shell::GlobalDIHandler::Resolve(soundsManager);
  shell::GlobalDIHandler::Resolve(sceneController);
}

void LevelItem::OnEnable() {
  if (animator && animator->Controller()) animator->Play("Idle");
  // Back from a level the child may just have completed.
  if (lastLevel) ShowDoneStar();
}

void LevelItem::Subscribe() {
  // A second call would otherwise register each listener twice. The listeners have to reach hidden
  // tiles too, since CheckPage is what shows them again.
  if (subscribed_) return;
  subscribed_ = true;
  GameBus::StartGameEvent.AddListener(*this, [this] {
    // The painting may change while the game runs, and a hidden tile needs no pictures: load it again next time.
    if (gameIndex == shell::Painting) ReleasePainting();
  });
  GameBus::PageStopEvent.AddListener(*this, [this](int n) { CheckClostBtn(n); });
  GameBus::PageOpenEvent.AddListener(*this, [this](int n) { CheckPage(n); });
  GameBus::UpdateImages.AddListener(*this, [this](int n) { CheckImg(n); });
  GameBus::ScaleEvent.AddListener(*this, [this](int factor) {
    Rect().localScale = {float(factor), float(factor), float(factor)};
  });
}

int LevelItem::PageIndex() const {
  const engine::SceneObject* parent = Owner().Parent();
  return parent ? parent->SiblingIndex() : 0;
}

// Opening page 3 shows or loads tiles on pages 2 to 4. Tiles further away are left as they are;
// CheckClostBtn hides those when the page change ends.
void LevelItem::CheckPage(int n) {
  lastActivePage = n;
  if (blocked) {
    Owner().SetActive(false);
    return;
  }
  parentNumber = PageIndex();
  if (parentNumber < n - 1 || parentNumber > n + 1) return;
  if (_isItemLoaded) {
    Owner().SetActive(true);
    ShowDoneStar();
  } else LoadItem(itemGameIndex, itemLevelIndex);
}

void LevelItem::CheckClostBtn(int n) {
  if (!Owner().ActiveSelf()) return;
  parentNumber = PageIndex();
  // Hiding keeps the loaded state, so CheckPage can show the tile again without reading its
  // record.
  if (parentNumber > n + 1 || parentNumber < n - 1) Owner().SetActive(false);
}

// The index i counts from 0, while the number shown and used to start the level comes from the
// record.
void LevelItem::LoadItem(int game, int i) {
  std::shared_ptr<content::SOLevel> record = content::SOLevelsContainer::GetLevel(game, i, false);
  _isItemLoaded = true;
  if (!record) {
    engine::Log::Error("LevelItem: no record for level {} of game {}; the tile stays hidden", i + 1, game);
    Owner().SetActive(false);
    return;
  }
  GameType = record->GameType;
  // Must be set before InitLevel: activating the tile can run OnEnable, and ShowDoneStar reads the
  // record from here.
  lastLevel = record;
  levelNumber = record->levelNum;
  gameIndex = record->GameType;
  if (levelText) levelText->text = std::to_string(levelNumber);
  InitLevel(*record);
}

const std::vector<content::SpriteRef>* LevelItem::IconList(int game) const {
  if (!iconsContainer) return nullptr;
  switch (game) {
    case shell::PutIn: return &iconsContainer->MatchemIcons;
    case shell::Merge: return &iconsContainer->MixupIcons;
    case shell::Jigsaw: return &iconsContainer->JigsawIcons;
    case shell::Painting: return &iconsContainer->DrawIcons;
    default: return nullptr;
  }
}

// Null means either an index outside the game's list, which is logged, or an entry with no sprite
// set, which is not.
std::shared_ptr<engine::Sprite> LevelItem::Icon(int game, int index) const {
  const std::vector<content::SpriteRef>* list = IconList(game);
  if (!list || index < 0 || index >= int(list->size())) {
    engine::Log::Error("LevelItem: game {} has no icon {}", game, index + 1);
    return nullptr;
  }
  return (*list)[std::size_t(index)].IsSet() ? (*list)[std::size_t(index)].Get() : nullptr;
}

void LevelItem::InitLevel(const content::SOLevel& record) {
  Owner().SetActive(true);
  if (!iconsContainer) iconsContainer = content::IconsContainer::Instance();
  // Level numbers count from 1 and the icon lists from 0, so level 1 takes entry 0.
  if (levelIcon) levelIcon->sprite = Icon(record.GameType, record.levelNum - 1);
  LevelDepended(record);
}

void LevelItem::LevelDepended(const content::SOLevel& record) {
  const int game = record.GameType;
  Show(levelIcon.Get(), true);
  // The painting extras are hidden first for every game; the painting branch below turns them back
  // on.
  Show(paintingOutline.Get(), false);
  Show(border.Get(), false);
  ShowDoneStar();
  ShowKindBadge(record);
  // Every game's tile is framed alike: its game's tile art with the picture in the light centre.
  if (image) {
    // The record's own background wins. Otherwise game 1 takes itemsBg[0], and a game outside the
    // list keeps the sprite already there.
    if (record.BG.IsSet()) image->sprite = record.BG.Get();
    else if (game >= 1 && game <= int(itemsBg.size())) image->sprite = itemsBg[std::size_t(game - 1)];
  }
  if (game != shell::Painting) return;
  Show(paintingOutline.Get(), true);
  Show(border.Get(), true);
  // Copied before ShowSavedPainting, which may replace the icon with the child's painting; the
  // outline must start from the blank drawing.
  if (paintingOutline && levelIcon) paintingOutline->sprite = levelIcon->sprite;
  ShowSavedPainting();
}

void LevelItem::ShowSavedPainting() {
  // The saved picture is looked up by level number. With none found, the tile keeps the blank icon
  // and its outline.
  tempTex = content::ImagesManager::LoadImage(std::to_string(levelNumber), shell::Const::ICONS_PATH);
  if (tempTex && levelIcon) levelIcon->sprite = engine::Sprite::FromTexture(tempTex, std::to_string(levelNumber));
  if (!tempTex || !paintingOutline) return;
  // The blank drawing's white regions would hide the child's colours: over a saved painting the tile
  // draws the lines alone (none in the record: the painting's own lines serve).
  auto* painting = dynamic_cast<content::SOPainting*>(lastLevel.get());
  if (painting && painting->linesOnly.IsSet()) paintingOutline->sprite = painting->linesOnly.Get();
  else Show(paintingOutline.Get(), false);
}

void LevelItem::ShowKindBadge(const content::SOLevel& record) {
  if (!kindBadge) return;
  const auto* painting = dynamic_cast<const content::SOPainting*>(&record);
  // A record that is no painting gets the list's size as its index, which fails both range checks
  // below and so hides the badge. An empty entry in the list hides it too.
  const auto k = painting ? std::size_t(painting->kind) : kindBadges.size();
  Show(kindBadge.Get(), k < kindBadges.size() && kindBadges[k]);
  if (k < kindBadges.size()) kindBadge->sprite = kindBadges[k];
}

// Sets the star both ways, so it also hides one left from an earlier state. Without a loaded
// record it changes nothing.
void LevelItem::ShowDoneStar() {
  if (!doneStar || !lastLevel) return;
  Show(doneStar.Get(), save::SaveManager::IsLevelComplete(lastLevel->GameType, lastLevel->levelNum));
}

void LevelItem::ReleasePainting() {
  // Clearing the flag sends the next CheckPage through LoadItem again. The record stays in
  // lastLevel, so the star can still be refreshed.
  _isItemLoaded = false;
  tempTex.reset();
  if (levelIcon) levelIcon->sprite = nullptr;
  if (paintingOutline) paintingOutline->sprite = nullptr;
}

void LevelItem::CheckImg(int n) {
  if (n != levelNumber || gameIndex != shell::Painting) return;
  // Saved during a game: the hidden tile shows the new painting when the level screen opens again.
  if (!Owner().ActiveInHierarchy()) return ReleasePainting();
  tempTex.reset();
  // Puts the blank drawing back first; ShowSavedPainting then swaps in the lines alone or hides
  // the outline if a saved picture is found.
  if (paintingOutline) paintingOutline->sprite = Icon(shell::Painting, itemLevelIndex);
  ShowSavedPainting();
}

void LevelItem::OnClick() {
  if (IsTouchDisabled) return;
  shell::GlobalDIHandler::Resolve(soundsManager);
  if (soundsManager) soundsManager->PlaySound(audio::SoundsTitles::MenuBtnClick);
  GameBus::LevelItemClickAnimStartedEvent.Invoke();
  if (animator && animator->Controller()) animator->Play("Big");
  // Timers rather than routines: starting the level hides the screen (and this tile) before the
  // sequence has finished, and only the tile's destruction may cancel it.
  engine::Tween::Float({.start = 0.f, .to = 1.f, .duration = 1.2f, .independent = true, .onComplete = [this] {
                          // BlockPanel goes up 1.2 s after the tap and stays for the remaining 0.8
                          // s, until ClickTimersDone sends the matching false.
                          GameBus::BlockEvent.Invoke(true);
                          GameBus::AsyncLoadEvent.Invoke(true);
                          // Looks the controller up afresh, replacing whatever the field held.
                          sceneController = shell::GlobalDIHandler::GetItem<flow::SceneController>();
                        }},
                       this);
  engine::Tween::Float({.start = 0.f, .to = 1.f, .duration = 2.f, .independent = true, .onComplete = [this] { ClickTimersDone(); }},
                       this);
}

// Runs 2 s after the tap. The block and loading flags are cleared even when no controller is
// found, so a failed start does not leave the touch blocker up.
void LevelItem::ClickTimersDone() {
  shell::GlobalDIHandler::Resolve(sceneController);
  if (sceneController) sceneController->LoadLevel(gameIndex, levelNumber);
  else engine::Log::Error("LevelItem: no SceneController to start level {} of game {}", levelNumber, gameIndex);
  // Stores this tile's page under its game, so the page can be found again later.
  save::LevelStatusController::SetLevelsPageIndex(gameIndex, PageIndex());
  GameBus::BlockEvent.Invoke(false);
  GameBus::AsyncLoadEvent.Invoke(false);
  GameBus::LevelItemClickAnimFinishedEvent.Invoke();
}

namespace {
// Counters and flags that live for the whole run; tests put them back between cases.
const engine::RunState::Keep levelItemRunState{LevelItem::GameType, LevelItem::lastActivePage};
}  // namespace

}  // namespace ui
