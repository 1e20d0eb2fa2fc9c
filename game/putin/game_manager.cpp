#include "game/putin/game_manager.h"

#include "engine/core/log.h"
#include "engine/core/run_state.h"
#include "engine/core/scene_object.h"
#include "engine/platform/resources.h"
#include "engine/platform/screen.h"
#include "engine/ui/ui_system.h"
#include "game/audio/sounds_titles.h"
#include "game/content/put_in_puzzle_level_data.h"
#include "game/putin/put_in_board.h"
#include "game/puzzles/hint.h"
#include "game/shell/game_bus.h"
#include "game/shell/global_di_handler.h"

namespace putin {

void GameManager::Awake() { FindCollaborators(); }

void GameManager::Start() {
  // A resized window (or F11, or a turn) gets the spacing of its shape in this frame's layout, and the
  // object its place on the new layout after it.
  engine::UiSystem::OnScreenChanged(*this, [this] {
    UpdateLayoutSpacingForCurrentResolution();
    StartRoutine(FitBoardWhenLaidOut());
  });
}

engine::Routine GameManager::FitBoardWhenLaidOut() {
  co_await engine::EndOfFrame();
  if (board) board->FitToScreen();
}

void GameManager::FindCollaborators() {
  shell::GlobalDIHandler::Resolve(soundsManager);
}

std::pair<float, float> GameManager::SpacingFor(float width, float height) {
  if (!(height > 0) || !(width > 0)) {
    engine::Log::Error("put-in layout: screen of {} x {} pixels; spacing as for 16:9", width, height);
    width = 16;
    height = 9;
  }
  const float a = width / height;  // single precision, as the rows' bounds were tuned
  if (double(a) < 1.35) return {420, -50};
  if (a < 1.5f) return {370, -100};
  if (double(a) < 1.79) return {250, -150};
  return {130, -270};
}

void GameManager::UpdateLayoutSpacingForCurrentResolution() {
  if (topHorizontalLayoutGroup) topHorizontalLayoutGroup->spacing = 0;
  const auto [column, row] = SpacingFor(float(engine::Screen::Width()), float(engine::Screen::Height()));
  if (verticalLayoutGroup) verticalLayoutGroup->spacing = column;
  if (topHorizontalLayoutGroup) topHorizontalLayoutGroup->spacing = row;
}

void GameManager::StartLevel(int level) {
  FindCollaborators();
  if (puzzles::Hint* hand = board ? board->Hand() : puzzles::Hint::Instance.Get()) hand->Owner().SetActive(false);
  UpdateLayoutSpacingForCurrentResolution();
  shell::GameBus::ResetGameEvent.Invoke();

  auto data = content::PutInPuzzleLevelData::Instance();
  std::vector<std::shared_ptr<engine::Sprite>> sprites;
  if (data) {
    sprites = data->GetLevelData(level);
  } else {
    engine::Log::Error("put-in level {}: no level data asset; the level has no pictures", level);
  }
  if (board) board->Initialize(std::move(sprites), level);
  engine::Resources::UnloadUnused();  // the last level's pictures, now that the board holds the new ones

  if (soundsManager) soundsManager->SetBGMusic(audio::SoundsTitles::MatchemBG, 0.7f);
  if (level != lastContainer) {
    lastLevel = lastLevel == 0 ? 1 : 0;
    lastContainer = level;
  }
  if (levelBg && std::size_t(lastLevel) < bgSprites.size()) levelBg->sprite = bgSprites[std::size_t(lastLevel)];
  if (anim1) anim1->SetActive(false);
}

void GameManager::OnBtnBackClick() {
  if (board) board->OnBtnBackClick();
}

namespace {
// The background rotation lives for the whole run; tests put it back between cases.
const engine::RunState::Keep putInManagerRunState{GameManager::lastLevel, GameManager::lastContainer};
}  // namespace

}  // namespace putin
