/*
 * Carries the volume between the scene's slider and the surviving music entity, in both
 * directions.
 */
#include "audio/music_volume_control.hpp"

#include "audio/bg_sound_script.hpp"
#include "audio/music_volume.hpp"
#include "ballgame/engine/scene/entity.hpp"

namespace game {

void MusicVolumeControl::onBegin() {
    BgSoundScript* music = BgSoundScript::Instance();
    host::SliderControl* control = slider.get();
    if (!music || !control) return;
    // VolumeValueChange wins when both scripts are present; VolumeManager is read in its absence.
    if (auto* v = music->entity().getComponent<VolumeValueChange>()) {
        control->setValue(v->volume());
    } else if (auto* m = music->entity().getComponent<VolumeManager>()) {
        control->setValue(m->volume());
    }
}

void MusicVolumeControl::SetVolume(float vol) {
    BgSoundScript* music = BgSoundScript::Instance();
    if (!music) return;
    // Both are set because each writes its own volume to the channel every tick; one left behind
    // would fight the other.
    if (auto* v = music->entity().getComponent<VolumeValueChange>()) v->SetVolume(vol);
    if (auto* v = music->entity().getComponent<VolumeManager>()) v->SetVolume(vol);
}

}  // namespace game
