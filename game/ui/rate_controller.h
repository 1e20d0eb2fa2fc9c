// RateController: counts the levels completed in a run and, when the count reaches the stored threshold
// (6 before the first prompt, 12 after), makes the rate prompt due — once a run. The prompt never
// appears over a child's game: it waits for the parents' window, which shows it as an invitation.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "game/shell/perstitent_object.h"

namespace flow {
class SceneController;
}

namespace ui {

class WindowManager;

class RateController : public shell::PerstitentObject<RateController> {
 public:
  /// The threshold before the first prompt, and the one stored after a prompt.
  std::int32_t startRate = 6;
  std::int32_t nextRate = 12;
  /// The window managers that show the rate window (scene configuration).
  std::vector<engine::Ref<WindowManager>> windowManagers;
  /// Its level-complete callbacks are counted.
  engine::Ref<flow::SceneController> sceneController;
  /// The prompt came due in this run.
  bool IsAlreadyRate = false;
  /// Levels counted in this run since the last prompt.
  std::int32_t LevelCount = 0;

  /// The stored threshold (startRate when none).
  std::int32_t PopupRate() const;
  void SetPopupRate(std::int32_t value);
  /// Counts one completed level; at the threshold the prompt becomes due and the next threshold is stored.
  void CheckOpenRateWindow(int game, int level);
  /// The prompt is due and waits for the parents' window.
  bool InvitationDue() const { return invitationDue_; }
  /// Shows the rate window through every window manager when the prompt is due; false when it is not.
  bool ShowInvitation();

 protected:
  void Start() override;
  void OnDisable() override;
  /// Writes the run's count when the application is paused, as when the controller stops.
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

 private:
  bool invitationDue_ = false;
  engine::ListenerId levelCompleteListener_{};
};

}  // namespace ui
