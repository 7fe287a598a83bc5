#include "ballgame/engine/components/audio_channel.hpp"

#include <utility>
#include <vector>

#include "ballgame/engine/base/services.hpp"
#include "host/audio/audio_device.hpp"
#include "host/components/component_services.hpp"

namespace host {

void AudioChannel::describe(ClassBuilder<AudioChannel>& b) {
    b.field("clip", &AudioChannel::clip)
        .field("loop", &AudioChannel::loop)
        .field("playOnCreate", &AudioChannel::playOnCreate)
        .field("volume", &AudioChannel::volume);
}

namespace {

// The clips channels of this thread loaded for the host they last ran in: a scene's coins and
// gems come by the hundred with a few clips, and the device turns each name into a path before
// it finds it loaded. Host ids are never reused, and a host keeps its device and assets for its
// whole life.
struct LoadedClips {
    uint32_t host = 0;
    std::vector<std::pair<std::string, int32_t>> ids;
};
thread_local LoadedClips loadedClips;

}  // namespace

void AudioChannel::onAttach() {
    if (clip.empty()) return;
    // Clip names are plain file names inside assets/audio, never paths.
    if (clip.find('/') != std::string::npos || clip.find('\\') != std::string::npos ||
        clip.find("..") != std::string::npos) {
        services().sound.log.error("sound clip '" + clip + "' of '" + entity().name() +
                                   "' must be a file name in assets/audio");
        return;
    }
    named_ = true;
    if (loadedClips.host != services().sound.engineId)
        loadedClips = {services().sound.engineId, {}};
    for (const auto& [name, id] : loadedClips.ids)
        if (name == clip) {
            clipId_ = id;
            return;
        }
    std::string error;
    clipId_ = services().sound.device.load(services().sound.assets, "audio/" + clip, error);
    if (clipId_ < 0)
        services().sound.log.error(error);
    else
        loadedClips.ids.emplace_back(clip, clipId_);
}

void AudioChannel::onScriptsCreated() {
    if (named_ && playOnCreate && entity().activeInHierarchy() && !isPlaying()) play();
}

// A one-shot sound plays out when its entity goes (a collected coin still chimes); a loop stops.
void AudioChannel::onDetach() {
    if (loop) stop();
}

void AudioChannel::onActiveChanged(bool active) {
    if (!active) {
        if (loop) stop();
    } else if (playOnCreate && !isPlaying()) {
        play();
    }
}

void AudioChannel::play() {
    ++plays_;
    if (services().sound.played) services().sound.played(entity().name(), clip);
    if (clipId_ < 0) return;
    stop();
    voice_ = services().sound.device.play(clipId_, loop, volume);
}

void AudioChannel::stop() {
    if (!voice_.valid()) return;
    services().sound.device.stop(voice_);
    voice_ = {};
}

bool AudioChannel::isPlaying() const {
    return voice_.valid() && services().sound.device.playing(voice_);
}

double AudioChannel::position() const {
    return voice_.valid() ? services().sound.device.position(voice_) : 0;
}

void AudioChannel::setVolume(float v) {
    volume = v;
    if (voice_.valid()) services().sound.device.setVolume(voice_, v);
}

}  // namespace host
