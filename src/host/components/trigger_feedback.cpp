/*
 * Answers a trigger entry with a sound, a particle burst and a screen flash. Once the scripts are
 * created, each wanted effect entity is looked up under a key spelled from its settings, or made
 * and shared under that key. An entry then just moves or restarts that entity, so triggers with
 * equal settings drive the same one.
 */
#include "host/components/trigger_feedback.hpp"

#include <cstdio>

#include "ballgame/engine/components/collider.hpp"
#include "ballgame/engine/components/particle_emitter.hpp"
#include "ballgame/engine/scene/engine.hpp"
#include "ballgame/engine/ui/ui_components.hpp"
#include "host/components/component_services.hpp"
#include "host/components/screen_flash.hpp"

namespace host {

void TriggerFeedback::describe(ClassBuilder<TriggerFeedback>& b) {
    b.field("tag", &TriggerFeedback::tag)
        .field("sound", &TriggerFeedback::sound)
        .field("burst", &TriggerFeedback::burst)
        .field("burstSpeed", &TriggerFeedback::burstSpeed)
        .field("burstSpread", &TriggerFeedback::burstSpread)
        .field("burstLifetime", &TriggerFeedback::burstLifetime)
        .field("burstSize", &TriggerFeedback::burstSize)
        .field("burstColor", &TriggerFeedback::burstColor)
        .field("burstGravity", &TriggerFeedback::burstGravity)
        .field("burstAtTrigger", &TriggerFeedback::burstAtTrigger)
        .field("flash", &TriggerFeedback::flash)
        .field("flashTime", &TriggerFeedback::flashTime);
}

void TriggerFeedback::onScriptsCreated() {
    if (burst > 0) burst_ = &sharedBurst();
    if (flashes()) flash_ = &sharedFlash();
}

void TriggerFeedback::onTriggerEnter(Collider& other) {
    // An empty tag lets anything through; an entry that fails the tag is not counted either.
    if (!tag.empty() && !other.entity().compareTag(tag)) return;
    ++entries_;
    if (AudioChannel* s = sound.get()) s->play();
    if (burst > 0) startBurst(burstAtTrigger ? entity().position() : other.entity().position());
    if (flashes()) startFlash();
}

Entity& TriggerFeedback::sharedBurst() {
    SharedEntities& shared = services().shared;
    Engine& h = services().engine;
    // The key holds each setting that shapes the emitter, so equal keys mean equal looks. A new
    // setting must join it, or triggers that differ in it would share the emitter made first.
    char key[192];
    std::snprintf(key, sizeof key, "burst %d %g %g %g %g %g %g %g %g %g %g %g", burst, burstSpeed,
                  burstSpread, burstLifetime, burstSize, burstColor.r, burstColor.g, burstColor.b,
                  burstColor.a, burstGravity.x, burstGravity.y, burstGravity.z);
    // Found when another trigger with the same settings came first; null also when the shared
    // entity has since gone.
    if (Entity* e = shared.sharedEntity(key)) return *e;
    Entity& e = h.createEntity(entity().name() + "Burst");
    auto& p = h.add<ParticleEmitter>(e);
    p.stop();
    // No steady stream: the particles come from the burst() calls in startBurst.
    p.rate = 0;
    p.lifetime = burstLifetime;
    p.speed = burstSpeed;
    p.spread = burstSpread;
    p.startSize = burstSize;
    p.endSize = burstSize * 0.3f;
    p.startColor = burstColor;
    p.endColor = Rgba{burstColor.r, burstColor.g, burstColor.b, 0};
    p.gravity = burstGravity;
    // Room for the bursts of pickups taken in quick succession; kept, so none of them allocates.
    p.maxParticles = burst * 4;
    // With the default burst of 24 this makes room for 96 particles.
    p.reserve();
    shared.shareEntity(key, e);
    return e;
}

void TriggerFeedback::startBurst(Vec3 at) {
    // Gone only if something destroyed it; a new one then.
    if (!burst_) burst_ = &sharedBurst();
    // Moves the shared emitter to this entry, wherever the trigger that used it last stands.
    burst_->setPosition(at);
    burst_->getComponent<ParticleEmitter>()->burst(burst);
}

Entity& TriggerFeedback::sharedFlash() {
    SharedEntities& shared = services().shared;
    Engine& h = services().engine;
    char key[96];
    std::snprintf(key, sizeof key, "flash %g %g %g %g %g", flash.r, flash.g, flash.b, flash.a,
                  flashTime);
    if (Entity* e = shared.sharedEntity(key)) return *e;
    Entity& e = h.createEntity(entity().name() + "Flash");
    auto& rect = h.add<UiRect>(e);
    rect.size = Vec2(20000);  // past any canvas
    auto& image = h.add<ImageElement>(e);
    // The image covers the whole screen, so it must not take the presses meant for the UI below.
    image.raycastTarget = false;
    image.color = flash;
    auto& fade = h.add<ScreenFlash>(e);
    fade.color = flash;
    fade.duration = flashTime;
    // Starts switched off: startFlash switches it on, and ScreenFlash switches it off when the
    // fade ends.
    e.setActive(false);
    shared.shareEntity(key, e);
    return e;
}

void TriggerFeedback::startFlash() {
    if (!flash_) flash_ = &sharedFlash();
    // Switched off when its last flash ended: on again, it flashes again.
    if (flash_->activeSelf()) flash_->getComponent<ScreenFlash>()->restart();
    // For an entity that was off, this runs ScreenFlash::onActiveChanged, which resets the age;
    // one still fading was restarted above.
    flash_->setActive(true);
}

}  // namespace host
