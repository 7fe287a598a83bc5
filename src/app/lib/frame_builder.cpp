/*
 * Flattens the host's entity tree into one plain RenderFrame per call. build() sets the camera and
 * light first, then walks the live, active entities depth first, adding mesh draws and particles
 * and handing each entity with a UiRect to ui(), which turns its controls into pixel-sized shapes.
 * Two fields outlive a call: the refresh count last seen and the ambient factor taken at that
 * moment. The same builder therefore has to serve successive frames, or a dimmed ambient light
 * would jump back to full.
 */
#include "app/lib/frame_builder.hpp"

#include <algorithm>
#include <vector>

#include "host/core/host.hpp"
#include "host/core/scene_components.hpp"
#include "host/core/scene_desc.hpp"
#include "host/ui/ui_components.hpp"
#include "host/ui/ui_system.hpp"

namespace app {

namespace r = host::render;

namespace {
r::Rgba rgba(const host::Rgba& c) {
    return r::Rgba{c.r, c.g, c.b, c.a};
}

// The match is exact and case-sensitive; an empty or unknown name gives None, so the mesh is drawn
// without a pattern and no error is raised.
r::TextureKind texture(const std::string& t) {
    if (t == "checker") return r::TextureKind::Checker;
    if (t == "stripes") return r::TextureKind::Stripes;
    if (t == "grid") return r::TextureKind::Grid;
    if (t == "waves") return r::TextureKind::Waves;
    if (t == "noise") return r::TextureKind::Noise;
    return r::TextureKind::None;
}

// Converts by number, so both MeshKind enums must give the same kinds the same values. A kind
// inserted in just one of them shifts the meshes after it without a compile error.
r::MeshKind mesh(host::MeshKind k) {
    return static_cast<r::MeshKind>(static_cast<int>(k));
}

// Relies on equal numbering of the two enums, as mesh() does.
r::TextAlign align(host::TextAlign a) {
    return static_cast<r::TextAlign>(static_cast<int>(a));
}

// Boxes, radii, font sizes and line widths are in canvas units and are multiplied by scale on the
// way out. Items are appended back to front: image, joystick, slider, then text, so a button's
// label follows its background in the list.
void ui(host::Host& host, host::Entity& e, float scale, std::vector<r::UiItem>& out) {
    using namespace host;
    const UiBox b = host.ui().boxOf(e);
    const float x = b.x * scale, y = b.y * scale, w = b.w * scale, h = b.h * scale;
    if (const auto* img = e.getComponent<ImageElement>(); img && img->color.a > 0) {
        Rgba c = img->color;
        // The tint multiplies the colour channels and leaves alpha alone: red 0.8 with a tint of
        // 0.5 becomes 0.4.
        if (const auto* btn = e.getComponent<ButtonControl>(); btn && btn->pressed())
            c = Rgba{c.r * btn->pressedTint.r, c.g * btn->pressedTint.g, c.b * btn->pressedTint.b,
                     c.a};
        // Shapes other than Rect become a circle that fits the shorter side: a 100 by 60 box gives
        // radius 30 around its centre. A Ring also gets a line width of 6 canvas units, the others
        // 0.
        if (img->shape == ImageShape::Rect)
            out.push_back(r::UiRect{x, y, w, h, rgba(c), img->cornerRadius * scale});
        else
            out.push_back(r::UiCircle{x + w / 2, y + h / 2, std::min(w, h) / 2, rgba(c),
                                      img->shape == ImageShape::Ring ? 6 * scale : 0});
    }
    if (const auto* j = e.getComponent<VirtualJoystick>()) {
        // While a pointer holds the stick, the base is drawn at the stick's own centre; otherwise,
        // also when it is held with a negative pointer number, it rests in the middle of its box.
        const Vec2 base = j->held() && j->pointer() >= 0 ? j->baseCenter() : b.center();
        const Vec2 handle = base + j->handleOffset();
        out.push_back(r::UiCircle{base.x * scale, base.y * scale, j->radius * scale,
                                  r::Rgba{1, 1, 1, 0.35f}, 0});
        out.push_back(r::UiCircle{base.x * scale, base.y * scale, j->radius * scale,
                                  r::Rgba{1, 1, 1, 0.8f}, 4 * scale});
        // Base and offset are added in canvas units and scaled once here; scaling the offset
        // earlier would apply the factor twice.
        out.push_back(r::UiCircle{handle.x * scale, handle.y * scale, j->radius * 0.45f * scale,
                                  r::Rgba{1, 1, 1, 0.9f}, 0});
    }
    if (const auto* s = e.getComponent<SliderControl>()) {
        // A rounded track across the rectangle, filled up to the value, and a round handle there.
        const float track = h * 0.3f, cy = y + h / 2, at = x + w * s->fraction();
        // The track takes 30% of the height and the handle's radius is half of it, growing by a
        // tenth while held. With x = 10, w = 200 and a fraction of 0.25, the fill ends and the
        // handle sits at 60.
        const float handle = h * 0.5f * (s->held() ? 1.1f : 1.0f);
        out.push_back(r::UiRect{x, cy - track / 2, w, track, rgba(s->trackColor), track / 2});
        out.push_back(r::UiRect{x, cy - track / 2, at - x, track, rgba(s->fillColor), track / 2});
        out.push_back(r::UiCircle{at, cy, handle, rgba(s->handleColor), 0});
        out.push_back(r::UiCircle{at, cy, handle, rgba(s->fillColor), 3 * scale});
    }
    if (const auto* t = e.getComponent<TextLabel>(); t && !t->text.empty())
        out.push_back(
            r::UiText{t->text, x, y, w, h, t->fontSize * scale, rgba(t->color), align(t->align)});
}
}  // namespace

// Width and height are passed through to the frame as given; UI sizes follow host.ui().scale()
// instead, so that scale must already match the same screen.
r::RenderFrame FrameBuilder::build(host::Host& host, int width, int height) {
    using namespace host;
    r::RenderFrame f;
    f.width = width;
    f.height = height;
    f.camera.clearColor = rgba(host.sceneSettings().sky);
    // Without a Camera the frame keeps its default view, but the sky colour set above still
    // applies.
    if (auto* cam = host.findObjectOfType<Camera>()) {
        f.camera.position = cam->entity().position();
        f.camera.rotation = cam->entity().rotation();
        f.camera.fovYDegrees = cam->fieldOfView;
        f.camera.nearPlane = cam->nearPlane;
        f.camera.farPlane = cam->farPlane;
    }
    const Rgba amb = host.sceneSettings().ambient;
    if (auto* light = host.findObjectOfType<Light>()) {
        // The light shines along its entity's local +Z axis, so turning the entity turns the
        // light.
        f.light.direction = light->entity().rotation() * Vec3(0, 0, 1);
        f.light.color = rgba(light->color);
        f.light.intensity = light->intensity;
        // The sky light follows the sun only when a script asks for a refresh.
        if (host.environmentRefreshes() != seenRefreshes_) {
            // The count starts at -1, so the first frame with a light stores it even when it is 0;
            // the factor then stays 1. After a later refresh an intensity of 0.5 gives 0.3 + 0.7 *
            // 0.5 = 0.65, and intensities above 1 count as 1.
            seenRefreshes_ = host.environmentRefreshes();
            if (seenRefreshes_ > 0)
                ambientFactor_ = 0.3f + 0.7f * std::clamp(light->intensity, 0.0f, 1.0f);
        }
    }
    // This runs without a Light too, using the last factor stored.
    f.light.ambient =
        r::Rgba{amb.r * ambientFactor_, amb.g * ambientFactor_, amb.b * ambientFactor_, 1};

    const float scale = host.ui().scale();
    // An explicit stack replaces recursion. Roots go in reversed because the walk takes from the
    // back, so the first root comes out first.
    std::vector<Entity*> stack(host.roots().rbegin(), host.roots().rend());
    while (!stack.empty()) {
        Entity* e = stack.back();
        stack.pop_back();
        // Leaving before the children are pushed hides the whole subtree of a dead or inactive
        // entity.
        if (!e->alive() || !e->activeSelf()) continue;
        if (const auto* mr = e->getComponent<MeshRenderer>(); mr && mr->enabled) {
            r::MeshDraw d;
            d.mesh = mesh(mr->mesh);
            d.model = e->worldMatrix();
            d.castsShadow = mr->castShadow;
            // A renderer without a material is still drawn, with the default material of MeshDraw.
            if (const Material* m = mr->drawnMaterial(0)) {
                d.material.color = rgba(m->color);
                d.material.texture = texture(m->texture);
                d.material.tiling = m->tiling;
                d.material.offset = m->textureOffset("_MainTex");
                d.material.emission = m->emission;
            }
            f.meshes.push_back(d);
        }
        // Particles do not depend on the MeshRenderer: an entity with a disabled mesh still shows
        // them.
        for (const ParticleEmitter* p : e->getComponents<ParticleEmitter>())
            for (const auto& part : p->particles())
                f.particles.push_back(
                    r::Particle{part.position, p->sizeAt(part), rgba(p->colorAt(part))});
        if (e->getComponent<UiRect>()) ui(host, *e, scale, f.ui);
        // Reversed again, so the first child is visited next and its whole subtree is finished
        // before its sibling. UI items thus land in the list parent first, then children in order.
        for (auto it = e->children().rbegin(); it != e->children().rend(); ++it)
            stack.push_back(*it);
    }
    return f;
}

}  // namespace app
