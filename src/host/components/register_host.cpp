/*
 * Puts the engine's own component classes into a registry, each under the name written beside it.
 * AssembledGame calls it in its constructor, ahead of the game's own classes and before it makes
 * the Host that looks classes up there. The entries matter at run time: Host::addRegistered throws
 * for a type the registry has no info on, and Host::copyEntity leaves out components without class
 * info.
 */
#include "ballgame/engine/components/register_host.hpp"

#include "ballgame/engine/components/audio_channel.hpp"
#include "ballgame/engine/components/camera.hpp"
#include "ballgame/engine/components/collector.hpp"
#include "ballgame/engine/components/collider.hpp"
#include "ballgame/engine/components/light.hpp"
#include "ballgame/engine/components/mesh_renderer.hpp"
#include "ballgame/engine/components/particle_emitter.hpp"
#include "ballgame/engine/components/physics_body.hpp"
#include "ballgame/engine/script/script_registry.hpp"
#include "ballgame/engine/ui/ui_components.hpp"
#include "host/components/label_pulse.hpp"
#include "host/components/press_sound.hpp"
#include "host/components/screen_flash.hpp"
#include "host/components/trigger_feedback.hpp"

namespace host {

void registerHostComponents(ScriptRegistry& r) {
    r.add<PhysicsBody>("PhysicsBody");
    r.add<SphereCollider>("SphereCollider");
    r.add<BoxCollider>("BoxCollider");
    r.add<CapsuleCollider>("CapsuleCollider");
    r.add<Collector>("Collector");
    r.add<MeshRenderer>("MeshRenderer");
    r.add<Light>("Light");
    r.add<Camera>("Camera");
    r.add<AudioChannel>("AudioChannel");
    r.add<ParticleEmitter>("ParticleEmitter");
    r.add<UiRect>("UiRect");
    r.add<TextLabel>("TextLabel");
    r.add<ImageElement>("ImageElement");
    r.add<ButtonControl>("ButtonControl");
    r.add<SliderControl>("SliderControl");
    r.add<VirtualJoystick>("VirtualJoystick");
    r.add<KeyBinding>("KeyBinding");
    r.add<TallRect>("TallRect");
    r.add<UiGrid>("UiGrid");
    r.add<TriggerFeedback>("TriggerFeedback");
    r.add<ScreenFlash>("ScreenFlash");
    // PressSound derives from AudioChannel but has an entry of its own, so it is known by its own
    // name.
    r.add<PressSound>("PressSound");
    r.add<LabelPulse>("LabelPulse");
}

}  // namespace host
