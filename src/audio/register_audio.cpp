/*
 * Makes the audio scripts known to the registry by name.
 */
#include "audio/register_audio.hpp"

#include "audio/bg_sound_script.hpp"
#include "audio/music_volume.hpp"
#include "audio/music_volume_control.hpp"
#include "ballgame/engine/script/script_registry.hpp"

namespace game {

void registerAudioScripts(host::ScriptRegistry& registry) {
    registry.add<BgSoundScript>("BgSoundScript");
    registry.add<VolumeManager>("VolumeManager");
    registry.add<VolumeValueChange>("VolumeValueChange");
    registry.add<MusicVolumeControl>("MusicVolumeControl");
    // The singleton is static and outlives a host, so without this reset a stale reference could
    // carry over into the next run.
    registry.addReset([] { BgSoundScript::forgetInstance(); });
}

}  // namespace game
