/*
 * Holds what each drawn component class contributes to a frame, one function per class, listed by
 * frameParts. The world functions copy poses, sizes and colours into the draft, and the first
 * camera and light met in the walk win. The UI functions take their entity's box from
 * FrameDraft::uiBox and append shapes in pixels to one list, so the order of the pushes is the
 * order of the layers. Lengths taken from the components are in UI units and have to be multiplied
 * by uiScale on the way.
 */
#include "host/render/frame_parts.hpp"

#include <algorithm>

#include "ballgame/engine/components/camera.hpp"
#include "ballgame/engine/components/light.hpp"
#include "ballgame/engine/components/mesh_renderer.hpp"
#include "ballgame/engine/components/particle_emitter.hpp"
#include "ballgame/engine/ui/ui_components.hpp"
#include "host/core/host.hpp"
#include "host/scene/walk_step.hpp"

namespace host {

namespace r = host::render;

// Remembers the answer for one entity, including that it has no box, so an image and a label on
// the same entity cost one lookup. The pointer leads to the draft's own box, which the next entity
// overwrites, so it must not be kept. At a scale of 2, a box at x 10 and 100 wide comes back as 20
// and 200.
const UiBox* FrameDraft::uiBox(const Entity& e) {
    if (boxed_ != &e) {
        boxed_ = &e;
        hasBox_ = e.getComponent<UiRect>() != nullptr;
        if (hasBox_) {
            const UiBox b = host.ui().boxOf(e);
            box_ = UiBox{b.x * uiScale, b.y * uiScale, b.w * uiScale, b.h * uiScale};
        }
    }
    return hasBox_ ? &box_ : nullptr;
}

namespace {

void camera(const Camera& cam, const WalkStep&, FrameDraft& d) {
    if (d.hasCamera) return;
    d.hasCamera = true;
    r::Camera& c = d.frame.camera;
    c.position = cam.entity().position();
    c.rotation = cam.entity().rotation();
    c.fovYDegrees = cam.fieldOfView;
    c.nearPlane = cam.nearPlane;
    c.farPlane = cam.farPlane;
}

// Only the pointer is kept; the builder reads the light's colour and rotation after the walk.
void light(const Light& l, const WalkStep&, FrameDraft& d) {
    if (!d.light) d.light = &l;
}

void mesh(const MeshRenderer& mr, const WalkStep& at, FrameDraft& d) {
    // A disabled renderer is no candidate at all, so it casts no shadow either.
    if (!mr.enabled) return;
    const glm::mat4& world = at.world();
    // The material stays empty here; the builder fills it in once it is needed.
    MeshCandidate c{&mr, {}, r::meshBounds(mr.mesh, world)};
    c.draw.mesh = mr.mesh;
    c.draw.model = world;
    c.draw.castsShadow = mr.castShadow;
    d.meshes.push_back(c);
}

void particles(const ParticleEmitter& p, const WalkStep&, FrameDraft& d) {
    for (const auto& part : p.particles())
        d.frame.particles.push_back(r::Particle{part.position, p.sizeAt(part), p.colorAt(part)});
}

void image(const ImageElement& img, const WalkStep& at, FrameDraft& d) {
    const UiBox* b = d.uiBox(at.entity());
    // A fully transparent image is skipped together with its outline, whatever the outline's
    // colour.
    if (!b || img.color.a <= 0) return;
    const float x = b->x, y = b->y, w = b->w, h = b->h, scale = d.uiScale;
    auto& out = d.frame.ui;
    Rgba c = img.color;
    // The tint multiplies the colour and leaves alpha alone: red 0.8 under a tint of 0.5 shows as
    // 0.4.
    if (const auto* btn = at.entity().getComponent<ButtonControl>(); btn && btn->pressed())
        c = Rgba{c.r * btn->pressedTint.r, c.g * btn->pressedTint.g, c.b * btn->pressedTint.b, c.a};
    const r::UiOutline outline{img.outline * scale, img.outlineColor};
    switch (img.shape) {
        case ImageShape::Rect:
            out.push_back(r::UiRect{x, y, w, h, c, img.cornerRadius * scale, outline});
            break;
        case ImageShape::Circle:
        case ImageShape::Ring:
            // The shorter side sets the radius, so a 100 by 60 box holds a centred circle of
            // radius 30. A ring is 6 UI units thick, and 0 means a filled circle.
            out.push_back(r::UiCircle{x + w / 2, y + h / 2, std::min(w, h) / 2, c,
                                      img.shape == ImageShape::Ring ? 6 * scale : 0, outline});
            break;
        case ImageShape::Diamond:
            out.push_back(r::UiDiamond{x, y, w, h, c, outline});
            break;
        case ImageShape::Pause: {
            // Each bar a quarter of the width, the gap between them a fifth.
            const float bar = w * 0.25f, gap = w * 0.2f, left = x + (w - 2 * bar - gap) / 2;
            // For a width of 100 the bars are 25 wide and start at 15 and 60, leaving 15 free on
            // either side.
            const float round = std::min(bar, h) * 0.3f;
            for (const float bx : {left, left + bar + gap})
                out.push_back(r::UiRect{bx, y, bar, h, c, round, outline});
            break;
        }
    }
}

// Works in UI units throughout and scales only when pushing, because the stick's centre, radius
// and offset are in those units. uiBox merely tells here whether the entity is a UI element.
void joystick(const VirtualJoystick& j, const WalkStep& at, FrameDraft& d) {
    if (!d.uiBox(at.entity())) return;
    const float scale = d.uiScale;
    // While a pointer holds the stick, it is drawn around the stick's own base centre; otherwise
    // it rests in the middle of its box.
    const Vec2 base =
        j.held() && j.pointer() >= 0 ? j.baseCenter() : d.host.ui().boxOf(at.entity()).center();
    // The knob travels only as far as keeps it whole inside the rim.
    const float rim = 4, knob = j.radius * 0.45f;
    // For a radius of 100 the knob is 45 and the reach 0.51: an offset of 100 moves the knob 51,
    // and its edge stops at 96, where the rim begins. A very small radius gives 0, so the knob
    // stays centred.
    const float reach = j.radius > 0 ? std::max(0.0f, j.radius - rim - knob) / j.radius : 0;
    const Vec2 handle = base + j.handleOffset() * reach;
    auto& out = d.frame.ui;
    out.push_back(r::UiCircle{
        base.x * scale, base.y * scale, j.radius * scale, r::Rgba{1, 1, 1, 0.35f}, 0, {}});
    out.push_back(r::UiCircle{
        base.x * scale, base.y * scale, j.radius * scale, r::Rgba{1, 1, 1, 0.8f}, rim * scale, {}});
    out.push_back(r::UiCircle{
        handle.x * scale, handle.y * scale, knob * scale, r::Rgba{1, 1, 1, 0.9f}, 0, {}});
}

void slider(const SliderControl& s, const WalkStep& at, FrameDraft& d) {
    const UiBox* b = d.uiBox(at.entity());
    if (!b) return;
    // A rounded track across the rectangle, filled up to the value, and a round handle there.
    const float x = b->x, y = b->y, w = b->w, h = b->h;
    // The handle's centre runs the full width: for a width of 200, a fraction of 0.25 puts it 50
    // from the left. At fraction 0 it sits on the left edge, with half the handle outside the box.
    const float track = h * 0.3f, cy = y + h / 2, reached = x + w * s.fraction();
    const float handle = h * 0.5f * (s.held() ? 1.1f : 1.0f);
    auto& out = d.frame.ui;
    out.push_back(r::UiRect{x, cy - track / 2, w, track, s.trackColor, track / 2, {}});
    out.push_back(r::UiRect{x, cy - track / 2, reached - x, track, s.fillColor, track / 2, {}});
    out.push_back(r::UiCircle{reached, cy, handle, s.handleColor, 0, {}});
    out.push_back(r::UiCircle{reached, cy, handle, s.fillColor, 3 * d.uiScale, {}});
}

void text(const TextLabel& t, const WalkStep& at, FrameDraft& d) {
    const UiBox* b = d.uiBox(at.entity());
    // An empty label adds nothing to the list.
    if (!b || t.text.empty()) return;
    d.frame.ui.push_back(r::UiText{t.text,
                                   b->x,
                                   b->y,
                                   b->w,
                                   b->h,
                                   t.fontSize * d.uiScale,
                                   t.color,
                                   t.align,
                                   {t.outline * d.uiScale, t.outlineColor}});
}

}  // namespace

// A part's place in this list is also its bit in the builder's masks, which allow 31 parts at
// most. The list is built on the first call and lives until the program exits, so it outlives the
// builders that point to it.
const std::vector<FramePart>& frameParts() {
    // The HUD's parts go image, joystick, slider, text: a label stays readable over its image.
    static const std::vector<FramePart> parts{
        framePart<Camera, camera>(),        framePart<Light, light>(),
        framePart<MeshRenderer, mesh>(),    framePart<ParticleEmitter, particles>(/*every=*/true),
        framePart<ImageElement, image>(),   framePart<VirtualJoystick, joystick>(),
        framePart<SliderControl, slider>(), framePart<TextLabel, text>(),
    };
    return parts;
}

}  // namespace host
