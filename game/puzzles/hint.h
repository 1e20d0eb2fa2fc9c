// Hint: the pointing hand that shows a child who has not yet understood a game what to do. It fades in
// over a piece, glides to where the piece belongs and back, again and again, until the first correct
// move; from then on the game's preference key ("<GameType>_needHint") keeps it away for good.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/ui/image.h"
#include "game/shell/base/game_type.h"

namespace puzzles {

class Hint : public engine::Component {
 public:
  /// The game this hint belongs to; names its preference key. Scene.
  shell::GameType currentGame = shell::Jigsaw;
  /// The hand picture; taken from the hint's own object when left empty.
  engine::Ref<engine::Image> myImage;
  /// Fade-in seconds.
  static constexpr float fadeTime = 0.5f;
  /// Seconds of each tilt (and of each trip).
  static constexpr float time = 2;
  /// Arrival distance, world units.
  static constexpr float minDistance = 1;
  /// Tilt (degrees) on the way to the target.
  static constexpr float targetRot = -5;
  /// Tilt (degrees) on the way back.
  static constexpr float startRot = 20;
  /// Seconds of real time after a touch is released before a stopped hint starts again.
  static constexpr float TimeToNextHint = 2;
  /// White, fully transparent.
  engine::Color Transparent{1, 1, 1, 0};
  /// The object the hand starts from (a piece); followed while it moves.
  engine::Ref<engine::SceneObject> fromPos;
  /// The world position the hand points to (kept up to date from toFrame while there is one).
  engine::Vec3 toPos{};
  /// The object whose own rectangle holds the point the hand points to, at toLocal (its local
  /// coordinates): the point moves with it, as a piece's home moves with a board refitted to the screen.
  engine::Ref<engine::SceneObject> toFrame;
  engine::Vec2 toLocal{};
  /// The hand's animation in progress (empty or inert when none).
  engine::RoutineHandle hintCorutine;
  /// The wait before a stopped hint starts again.
  engine::RoutineHandle waitCorutine;
  /// The hint most recently created or enabled.
  static inline engine::Ref<Hint> Instance;

  /// The preference key of this hint's game: its name followed by "_needHint".
  std::string SaveKey() const;
  /// Shows the hand going from `from` to the world point `to`, unless the game's key exists or the hand
  /// is already showing or waiting.
  void StartHint(engine::Ref<engine::SceneObject> from, engine::Vec3 to);
  /// As StartHint, pointing to `toLocal` in the local coordinates of `frame`, wherever that goes.
  void StartHint(engine::Ref<engine::SceneObject> from, engine::Ref<engine::SceneObject> frame, engine::Vec2 toLocal);
  /// Where the hand points now (world): toFrame's point, or toPos when there is no frame (or it is gone).
  engine::Vec3 Destination();
  /// The child made a correct move: stops the hand and writes the key, so it never shows again.
  void NotShowAgain();
  /// Hides the hand for now; it starts again 2 s (real time) after the next touch release.
  void StopHint();
  /// Sets the hand's alpha to `val`.
  void UpdateColor(float val);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  /// Neither done for good, nor showing, nor waiting: a start is taken.
  bool Idle() const;
  /// Takes `from` as the start and begins the hand's animation.
  void Show(engine::Ref<engine::SceneObject> from);
  engine::Routine HintRoutine();
  engine::Routine WaitRoutine();
  bool KeyExists() const;
  static bool Running(engine::RoutineHandle h) { return h && h.IsRunning(); }
};

}  // namespace puzzles
