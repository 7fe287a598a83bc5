// A frame to draw, as plain data. The scene fills one of these each frame; the renderer knows
// nothing of entities or scripts.
//
// World convention: y up, left-handed (x right, z forward). The camera looks along its local +z
// with its local +y up, so with the identity rotation it looks along world +z with +x on the right
// of the screen. A positive rotation about the camera's x axis pitches it down.
//
// Unit mesh sizes, centred on the origin: sphere diameter 1; box 1x1x1; cylinder diameter 1,
// height 1 along y; plane 1x1 in xz facing +y; gem about 1 tall, a faceted diamond standing on its
// point; capsule diameter 1, height 2 along y.
//
// UI is in window pixels (the drawable size, width x height), origin top-left, drawn in list
// order, later on top.
#pragma once
#ifndef BALLGAME_ENGINE
#error "internal to the engine: game code includes only the headers under include/ballgame/engine/"
#elif !defined(BALLGAME_LAYER_RENDER)
#error "a header of the engine's render layer: no layer below it may include it"
#endif

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <variant>
#include <vector>

#include "ballgame/engine/base/draw_kinds.hpp"
#include "ballgame/engine/base/math.hpp"

namespace host::render {

using Rgba = host::Rgba;

struct MaterialView {
    Rgba color;  // alpha below 1 draws the mesh blended, after the opaque ones
    TextureKind texture = TextureKind::None;
    glm::vec2 tiling{1};
    bool worldTiling = false;  // tiling per metre of a box's or plane's faces
    glm::vec2 offset{0};
    float emission = 0;      // 0 lit normally; 1 adds the full base colour as glow
    float shininess = 0.3f;  // 0 matte .. 1 glossy
};

struct MeshDraw {
    MeshKind mesh = MeshKind::Box;
    glm::mat4 model{1};
    MaterialView material;
    // Spheres and gems that cast get a soft blob shadow on the plane, box or cylinder below them.
    bool castsShadow = true;
    // False for a draw outside the view, kept only for a blob shadow it casts or receives there.
    bool inView = true;
};

struct Light {
    glm::vec3 direction{-0.3f, -1, -0.4f};  // the way the light travels
    Rgba color;
    float intensity = 1;
    Rgba ambient{0.35f, 0.38f, 0.45f, 1};
};

struct Camera {
    glm::vec3 position{0, 5, -10};
    glm::quat rotation{1, 0, 0, 0};  // w, x, y, z
    float fovYDegrees = 60;
    float nearPlane = 0.1f, farPlane = 500;
};

// Behind everything: `top` straight up, blending down to `horizon` near eye level; below that,
// the fog's colour.
struct Sky {
    Rgba top{0.45f, 0.65f, 0.9f, 1};
    Rgba horizon{0.45f, 0.65f, 0.9f, 1};
};

// Surfaces and particles fade into `color` between `start` and `end` metres from the eye, so the
// world melts into the horizon instead of ending at an edge; none when `end` <= `start`. Glowing
// materials keep part of their glow through it, so a beacon shows from afar.
struct Fog {
    Rgba color{0.45f, 0.65f, 0.9f, 1};
    float start = 0, end = 0;
};

// A soft round camera-facing sprite; size is its world diameter.
struct Particle {
    glm::vec3 position{0};
    float size = 1;
    Rgba color;
};

// A band of `width` pixels around the outside of a shape or of every glyph of a text.
struct UiOutline {
    float width = 0;
    Rgba color{0, 0, 0, 0};
};

struct UiRect {
    float x = 0, y = 0, w = 0, h = 0;
    Rgba color;
    float cornerRadius = 0;
    UiOutline outline;
};

struct UiCircle {
    float cx = 0, cy = 0, radius = 0;
    Rgba color;
    float ringWidth = 0;  // 0: filled disc
    UiOutline outline;
};

// A rhombus standing on a point, filling the box.
struct UiDiamond {
    float x = 0, y = 0, w = 0, h = 0;
    Rgba color;
    UiOutline outline;
};

// UTF-8, '\n' starts a new line. Aligned horizontally by `align` and centred vertically in the
// box; not clipped to it.
struct UiText {
    std::string text;
    float x = 0, y = 0, w = 0, h = 0;
    float pixelSize = 24;
    Rgba color;
    TextAlign align = TextAlign::Center;
    UiOutline outline;  // around every glyph, under all of the text
};

using UiItem = std::variant<UiRect, UiCircle, UiDiamond, UiText>;

struct RenderFrame {
    int width = 1280, height = 720;  // drawable pixels
    Camera camera;
    Sky sky;
    Fog fog;
    Light light;
    std::vector<MeshDraw> meshes;
    std::vector<Particle> particles;
    std::vector<UiItem> ui;
};

}  // namespace host::render
