// PaintingSoundManager: the pencil (or eraser) sound of a stroke. The sound's source is taken at the
// touch's start and kept from the shared pool until the touch ends; it loops while the finger moves,
// with a pitch that rises with the speed, and plays out its current pass when the finger rests.
#pragma once

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/audio/sounds_manager.h"

namespace painting {

class PaintingSoundManager : public engine::Component {
 public:
  /// The sound manager (from the service lookup unless set).
  engine::Ref<audio::SoundsManager> soundsManager;
  /// The source of the current touch's sound, or none.
  engine::Ref<engine::AudioSource> pencilSource;

  /// At a touch's start: takes a source loaded with "Erase" or "Draw3", stopped, and keeps it for the touch.
  void UpdatePencilSource(bool isEraser);
  /// The stroke moved `dist` canvas pixels this frame: pitch clamp(0.07 * dist, 1, 2), playing while it moves.
  void UpdatePencilSoundProperties(float dist);
  /// Lets the sound play to the end of its pass and fall silent.
  void StopPencilSound();
  /// At a touch's end: the source goes back to the pool once it has played out.
  void ReleasePencilSource();

 protected:
  void Awake() override;
};

}  // namespace painting
