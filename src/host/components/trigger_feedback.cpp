#include "host/components/trigger_feedback.hpp"

#include "host/components/collider.hpp"
#include "host/components/particle_emitter.hpp"
#include "host/components/screen_flash.hpp"
#include "host/core/host.hpp"
#include "host/ui/ui_components.hpp"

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

void TriggerFeedback::onTriggerEnter(Collider& other) {
    if (!tag.empty() && !other.entity().compareTag(tag)) return;
    ++entries_;
    if (AudioChannel* s = sound.get()) s->play();
    if (burst > 0) startBurst(burstAtTrigger ? entity().position() : other.entity().position());
    if (flash.a > 0 && flashTime > 0) startFlash();
}

void TriggerFeedback::onDetach() {
    // The longest particle lives 1.3 lifetimes.
    if (Entity* e = burst_.get()) host().destroy(*e, burstLifetime * 1.3f + 0.05f);
    if (Entity* e = flash_.get()) host().destroy(*e, flashTime + 0.05f);
}

void TriggerFeedback::startBurst(Vec3 at) {
    Host& h = host();
    if (!burst_) {
        Entity& e = h.createEntity(entity().name() + "Burst");
        auto& p = h.add<ParticleEmitter>(e);
        p.stop();
        p.rate = 0;
        p.lifetime = burstLifetime;
        p.speed = burstSpeed;
        p.spread = burstSpread;
        p.startSize = burstSize;
        p.endSize = burstSize * 0.3f;
        p.startColor = burstColor;
        p.endColor = Rgba{burstColor.r, burstColor.g, burstColor.b, 0};
        p.gravity = burstGravity;
        p.maxParticles = burst;
        burst_ = &e;
    }
    burst_->setPosition(at);
    burst_->getComponent<ParticleEmitter>()->burst(burst);
}

void TriggerFeedback::startFlash() {
    Host& h = host();
    if (Entity* e = flash_.get()) {
        // Switched off when its last flash ended: on again, it flashes again.
        if (e->activeSelf()) e->getComponent<ScreenFlash>()->restart();
        e->setActive(true);
        return;
    }
    Entity& e = h.createEntity(entity().name() + "Flash");
    auto& rect = h.add<UiRect>(e);
    rect.size = Vec2(20000);  // past any canvas
    auto& image = h.add<ImageElement>(e);
    image.raycastTarget = false;
    image.color = flash;
    auto& fade = h.add<ScreenFlash>(e);
    fade.color = flash;
    fade.duration = flashTime;
    flash_ = &e;
}

}  // namespace host
