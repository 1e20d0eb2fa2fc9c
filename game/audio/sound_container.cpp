/*
 * Fills the clip list in one go, replacing what it held.
 */
#include "game/audio/sound_container.h"

#include "engine/platform/resources.h"

namespace audio {

void SoundContainer::Load() { Clips = engine::Resources::LoadAll<engine::AudioClip>("Sounds"); }

}  // namespace audio
