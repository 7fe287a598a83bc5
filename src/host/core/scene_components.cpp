/*
 * Gives mesh renderers, lights, cameras, audio channels and particle emitters their named fields
 * and their behaviour. Each describe() binds members to names, and onAttach() turns the values in
 * those members into working state: material pointers, a loaded clip or a random seed. Later calls
 * run on that state: sounds start once scripts are created or the entity becomes active, and
 * particles move and spawn in the frame hook.
 */
#include "host/core/scene_components.hpp"

#include <algorithm>
#include <cmath>

#include "host/audio/audio_device.hpp"
#include "host/core/host.hpp"
#include "host/scene/entity.hpp"

namespace host {

// ---- MeshRenderer -------------------------------------------------------------------------------

void MeshRenderer::describe(ClassBuilder<MeshRenderer>& b) {
    b.field("mesh", &MeshRenderer::mesh)
        .field("materials", &MeshRenderer::materialNames)
        .field("enabled", &MeshRenderer::enabled)
        .field("castShadow", &MeshRenderer::castShadow);
}

void MeshRenderer::onAttach() {
    // Attaching again rebuilds the list from the names instead of appending to it.
    shared_.clear();
    for (const auto& n : materialNames) {
        Material* m = host().materials().get(n);
        if (!m) {
            // Unknown names still draw (white), and the log says which one is missing.
            host().log().error("material '" + n + "' of '" + entity().name() + "' is not defined");
            // The name is now in the library, so a later renderer asking for it finds it and the
            // error isn't logged again.
            m = &host().materials().add(n);
        }
        shared_.push_back(m);
    }
    // A renderer without names still gets one material. add() hands back an existing "Default"
    // unchanged.
    if (shared_.empty()) shared_.push_back(&host().materials().add("Default"));
}

// The first call copies the shared materials. From then on this renderer draws its own copies, so
// changes to them stay here and later changes to the shared ones no longer show on it.
std::vector<Material>& MeshRenderer::materials() {
    if (own_.empty())
        for (const Material* m : shared_) own_.push_back(*m);
    return own_;
}

const Material* MeshRenderer::drawnMaterial(size_t i) const {
    // Once copies exist they replace the shared list entirely. An index past the end gives null.
    if (!own_.empty()) return i < own_.size() ? &own_[i] : nullptr;
    return i < shared_.size() ? shared_[i] : nullptr;
}

void Light::describe(ClassBuilder<Light>& b) {
    b.field("intensity", &Light::intensity).field("color", &Light::color);
}

void Camera::describe(ClassBuilder<Camera>& b) {
    b.field("fieldOfView", &Camera::fieldOfView)
        .field("near", &Camera::nearPlane)
        .field("far", &Camera::farPlane);
}

// ---- AudioChannel -------------------------------------------------------------------------------

void AudioChannel::describe(ClassBuilder<AudioChannel>& b) {
    b.field("clip", &AudioChannel::clip)
        .field("loop", &AudioChannel::loop)
        .field("playOnCreate", &AudioChannel::playOnCreate)
        .field("volume", &AudioChannel::volume);
}

void AudioChannel::onAttach() {
    // Leaves named_ unset, so onScriptsCreated() starts nothing.
    if (clip.empty()) return;
    // Clip names are plain file names inside assets/audio, never paths.
    if (clip.find('/') != std::string::npos || clip.find('\\') != std::string::npos ||
        clip.find("..") != std::string::npos) {
        host().log().error("sound clip '" + clip + "' of '" + entity().name() +
                           "' must be a file name in assets/audio");
        return;
    }
    std::string error;
    clipId_ = host().audio().load(host().assets(), "audio/" + clip, error);
    if (clipId_ < 0) host().log().error(error);
    // Set even when loading failed, so the start is still attempted and play() can count and
    // report it.
    named_ = true;
}

void AudioChannel::onScriptsCreated() {
    // A script may have started the sound while being created; the isPlaying() test keeps it from
    // starting over.
    if (named_ && playOnCreate && entity().activeInHierarchy() && !isPlaying()) play();
}

// A one-shot sound plays out when its entity goes (a collected coin still chimes); a loop stops.
void AudioChannel::onDetach() {
    if (loop) stop();
}

void AudioChannel::onActiveChanged(bool active) {
    if (!active) {
        // A one-shot plays on while its entity is inactive, which is why the branch below checks
        // isPlaying() before starting another.
        if (loop) stop();
    } else if (playOnCreate && !isPlaying()) {
        play();
    }
}

void AudioChannel::play() {
    // Counted and reported before the clip is checked, so a sound that failed to load still shows
    // up as played.
    ++plays_;
    host().noteSound(entity(), clip);
    if (clipId_ < 0) return;
    // A channel holds one voice: playing again cuts off the previous one.
    stop();
    const audio::VoiceId v = host().audio().play(clipId_, loop, volume);
    voiceIndex_ = v.index;
    voiceGeneration_ = v.generation;
}

void AudioChannel::stop() {
    // Generation 0 means no voice is held, so a second stop() does nothing.
    if (voiceGeneration_ == 0) return;
    host().audio().stop(audio::VoiceId{voiceIndex_, voiceGeneration_});
    voiceGeneration_ = 0;
}

bool AudioChannel::isPlaying() const {
    // A one-shot that ran out still has its generation stored here, so the device has to be asked.
    return voiceGeneration_ != 0 &&
           host().audio().playing(audio::VoiceId{voiceIndex_, voiceGeneration_});
}

double AudioChannel::position() const {
    return voiceGeneration_ == 0
               ? 0
               : host().audio().position(audio::VoiceId{voiceIndex_, voiceGeneration_});
}

void AudioChannel::setVolume(float v) {
    // Kept for the next play() as well as passed to a voice already held.
    volume = v;
    if (voiceGeneration_ != 0)
        host().audio().setVolume(audio::VoiceId{voiceIndex_, voiceGeneration_}, v);
}

// ---- ParticleEmitter ----------------------------------------------------------------------------

void ParticleEmitter::describe(ClassBuilder<ParticleEmitter>& b) {
    b.field("rate", &ParticleEmitter::rate)
        .field("lifetime", &ParticleEmitter::lifetime)
        .field("speed", &ParticleEmitter::speed)
        .field("spread", &ParticleEmitter::spread)
        .field("startSize", &ParticleEmitter::startSize)
        .field("endSize", &ParticleEmitter::endSize)
        .field("startColor", &ParticleEmitter::startColor)
        .field("endColor", &ParticleEmitter::endColor)
        .field("gravity", &ParticleEmitter::gravity)
        .field("maxParticles", &ParticleEmitter::maxParticles)
        .field("playing", &ParticleEmitter::playing);
}

void ParticleEmitter::onAttach() {
    emitting_ = playing;
    // Derived from the entity index, so emitters on different entities differ while the same index
    // repeats its pattern. Index 2 gives 12345 + 15838 = 28183.
    seed_ = 12345u + entity().handle().index * 7919u;
    host().addFrameComponent(*this);
}

void ParticleEmitter::onActiveChanged(bool active) {
    // Re-activation restarts the effect.
    if (active) {
        particles_.clear();
        emitting_ = playing;
        debt_ = 0;
    }
}

Rgba ParticleEmitter::colorAt(const Particle& p) const {
    // Share of life used up, from 0 to 1. A lifetime of zero counts as finished, which avoids
    // dividing by zero.
    const float t = p.lifetime > 0 ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
    return Rgba{startColor.r + (endColor.r - startColor.r) * t,
                startColor.g + (endColor.g - startColor.g) * t,
                startColor.b + (endColor.b - startColor.b) * t,
                startColor.a + (endColor.a - startColor.a) * t};
}

float ParticleEmitter::sizeAt(const Particle& p) const {
    // With sizes from 1 to 0, an age of 0.5 in a lifetime of 2 gives t = 0.25 and a size of 0.75.
    const float t = p.lifetime > 0 ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
    return startSize + (endSize - startSize) * t;
}

void ParticleEmitter::onHostFrame(float dt) {
    // Particles of an inactive entity freeze: they neither age nor move.
    if (!entity().activeInHierarchy()) return;
    for (auto& p : particles_) {
        p.age += dt;
        // Velocity changes first, so the position step already uses the new velocity.
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());
    // Comes after the update, so particles already out finish their lives when emission is off.
    if (!emitting_) return;
    // Carries fractions of a particle between frames. At rate 30 and dt 0.02 each frame adds 0.6:
    // the first emits none, the second reaches 1.2, emits one and keeps 0.2.
    debt_ += rate * dt;
    auto rnd = [this] {
        seed_ = seed_ * 1664525u + 1013904223u;
        // Drops the low bits, the least random ones in this kind of generator, and scales the rest
        // to at least 0 and below 1.
        return static_cast<float>(seed_ >> 8) / 16777216.0f;
    };
    const Vec3 origin = entity().position();
    const Quat rot = entity().rotation();
    while (debt_ >= 1 && static_cast<int>(particles_.size()) < maxParticles) {
        debt_ -= 1;
        // Sideways parts lie between -1 and 1 against an upward part of 1 / spread, so a smaller
        // spread gives a narrower cone: 0.5 makes the upward part 2. The floor of 0.01 prevents
        // division by zero.
        Vec3 dir(rnd() * 2 - 1, 1.0f / std::max(spread, 0.01f), rnd() * 2 - 1);
        dir = rot * glm::normalize(dir);
        // Lifetimes vary from 0.7 to 1.3 times the set value, so particles born together don't
        // vanish together.
        particles_.push_back(Particle{origin, dir * speed, 0, lifetime * (0.7f + 0.6f * rnd())});
    }
    // While maxParticles blocks spawning, debt would pile up and burst out once room appears; at
    // most one particle stays owed.
    if (debt_ > 1) debt_ = 1;
}

void stopEmitters(Entity& e) {
    for (ParticleEmitter* p : e.getComponents<ParticleEmitter>()) p->stop();
    // An inactive child is skipped with everything below it. The entity passed in is not tested
    // itself.
    for (Entity* c : e.children())
        if (c->activeInHierarchy()) stopEmitters(*c);
}

}  // namespace host
