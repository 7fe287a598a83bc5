#include "audio/music_volume_control.hpp"

#include "audio/bg_sound_script.hpp"
#include "audio/music_volume.hpp"
#include "host/core/entity.hpp"

namespace game {

void MusicVolumeControl::SetVolume(float vol) {
    BgSoundScript* music = BgSoundScript::Instance();
    if (!music) return;
    if (auto* v = music->entity().getComponent<VolumeValueChange>()) v->SetVolume(vol);
    if (auto* v = music->entity().getComponent<VolumeManager>()) v->SetVolume(vol);
}

}  // namespace game
