// The device for headless runs and machines without sound: every clock moves only by advance().
#include <cmath>
#include <optional>
#include <vector>

#include "host/audio/audio_device.hpp"
#include "host/audio/clip_info.hpp"
#include "host/audio/clip_paths.hpp"
#include "host/platform/asset_reader.hpp"

namespace host::audio {
namespace {

// A clip is kept only as its length and a voice only as a time within it, so no samples are held
// once load() returns.
class SilentAudio final : public AudioDevice {
  public:
    bool real() const override { return false; }

    ClipId load(const platform::AssetReader& assets, const std::string& name,
                std::string& error) override {
        const std::string file = assets.describe(name);
        if (ClipId known = paths_.find(file); known != kNoClip) return known;
        std::string bytes;
        std::optional<ClipInfo> info = readClip(assets, name, bytes, error);
        if (!info) return kNoClip;
        // Pushed together with paths_.add(), which hands out 0, 1, 2 and so on, so a clip's id is
        // its index here. A refused clip has returned before either step.
        seconds_.push_back(info->seconds());
        return paths_.add(file);
    }

    double duration(ClipId clip) const override { return known(clip) ? seconds_[clip] : 0.0; }

    VoiceId play(ClipId clip, bool loop, float volume) override {
        // advance() erases finished voices, so the pool's size is the number still going and needs
        // no sweep first.
        if (!known(clip) || voices_.size() >= kMaxVoices) return {};
        return voices_.insert(Voice{clip, loop, volume, 0.0});
    }

    void stop(VoiceId voice) override { voices_.erase(voice); }

    void setVolume(VoiceId voice, float volume) override {
        if (Voice* v = voices_.find(voice)) v->volume = volume;
    }

    float volume(VoiceId voice) const override {
        const Voice* v = voices_.find(voice);
        return v ? v->volume : 0.0f;
    }

    bool playing(VoiceId voice) const override { return voices_.contains(voice); }

    double position(VoiceId voice) const override {
        const Voice* v = voices_.find(voice);
        return v ? v->time : 0.0;
    }

    // Only advance() looks at this flag: a voice started while paused is added as usual and stays
    // at 0.
    void setPaused(bool paused) override { paused_ = paused; }
    bool paused() const override { return paused_; }

    void advance(double seconds) override {
        // The negated test also catches NaN; infinity needs its own, as fmod of it would leave a
        // loop's time NaN.
        if (paused_ || !(seconds > 0.0) || !std::isfinite(seconds)) return;
        voices_.forEach([&](VoiceId id, Voice& v) {
            const double length = seconds_[v.clip];
            v.time += seconds;
            if (v.loop) {
                // Keeps the remainder, however many rounds one step spans: at 0.4 s in a 0.5 s
                // clip, a step of 1.3 gives 1.7, which wraps to 0.2. The length is above 0 because
                // readClip() refuses clips without frames.
                v.time = std::fmod(v.time, length);
            } else if (v.time >= length) {
                // Reaching the exact length already ends the voice. `v` must not be used after
                // this.
                voices_.erase(id);
            }
        });
    }

    int playingCount() const override { return static_cast<int>(voices_.size()); }

  private:
    // play() fills this by position, so the order of the fields matters.
    struct Voice {
        ClipId clip = kNoClip;
        bool loop = false;
        float volume = 0.0f;
        double time = 0.0;
    };

    bool known(ClipId clip) const {
        return clip >= 0 && clip < static_cast<ClipId>(seconds_.size());
    }

    ClipPaths paths_;
    bool paused_ = false;
    std::vector<double> seconds_;  // by clip id
    SlotPool<Voice, VoiceTag> voices_{kMaxVoices};
};

}  // namespace

std::unique_ptr<AudioDevice> makeSilentAudio() {
    return std::make_unique<SilentAudio>();
}

}  // namespace host::audio
