/*
 * Keeps one audio source ready for the length of a touch and drives it from the stroke's movement.
 * UpdatePencilSource must run first, since the per-frame update does nothing without a source.
 */
#include "game/painting/painting_sound_manager.h"

#include <algorithm>

#include "game/audio/sounds_titles.h"
#include "game/shell/global_di_handler.h"

namespace painting {

void PaintingSoundManager::Awake() {
  shell::GlobalDIHandler::Resolve(soundsManager);
}

void PaintingSoundManager::UpdatePencilSource(bool isEraser) {
  ReleasePencilSource();
  shell::GlobalDIHandler::Resolve(soundsManager);
  if (!soundsManager) return;
  pencilSource = soundsManager->PlaySound(isEraser ? audio::SoundsTitles::Erase : audio::SoundsTitles::Draw3, true, 1, true);
  if (!pencilSource) return;
  // The source was obtained by playing it; stopping it keeps the stroke silent until the first
  // movement.
  pencilSource->Stop();
  // Another effect during the stroke must not take the source (and its clip) away from the pencil.
  soundsManager->KeepSource(pencilSource, true);
}

void PaintingSoundManager::UpdatePencilSoundProperties(float dist) {
  engine::AudioSource* source = pencilSource.Get();
  if (!source) return;
  // The pitch leaves 1 only above about 14 pixels a frame: 10 gives 0.7, raised to 1; 20 gives
  // 1.4; 30 gives 2.1, cut to 2.
  source->SetPitch(std::clamp(dist < 0.01f ? 1.0f : 0.07f * dist, 1.0f, 2.0f));
  if (dist != 0) {
    source->SetLoop(true);
    if (soundsManager) soundsManager->Block = false;
    if (!source->IsPlaying()) source->Play();
  } else {
    StopPencilSound();
    if (soundsManager) soundsManager->Block = true;
  }
}

void PaintingSoundManager::StopPencilSound() {
  if (engine::AudioSource* source = pencilSource.Get()) source->SetLoop(false);
}

void PaintingSoundManager::ReleasePencilSource() {
  if (pencilSource && soundsManager) soundsManager->KeepSource(pencilSource, false);
}

}  // namespace painting
