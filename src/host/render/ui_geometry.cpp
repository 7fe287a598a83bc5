#include "host/render/ui_geometry.hpp"

#include <algorithm>
#include <cmath>

#include "host/render/font.hpp"
#include "host/render/glyph_atlas.hpp"
#include "host/render/text_layout.hpp"

namespace host::render {

namespace {

// The shader's coverage reaches zero half a pixel outside the edge, so without this margin the
// quad would cut the rim off.
constexpr float kAntialias = 1;  // pixels of quad beyond a shape's edge for its soft rim

glm::vec4 rgba(const Rgba& c) {
    return {c.r, c.g, c.b, c.a};
}

bool visible(const Rgba& c) {
    return c.a > 0;
}

// Two triangles, a-b-c and a-c-d, share the diagonal from min to max. Colour, shape and mode are
// the same at all the corners, so interpolation leaves them constant across the quad.
void appendQuad(std::vector<UiVertex>& out, glm::vec2 min, glm::vec2 max, glm::vec2 localMin,
                glm::vec2 localMax, glm::vec4 color, glm::vec4 shape, float mode) {
    const UiVertex a{min, localMin, color, shape, mode};
    const UiVertex b{{max.x, min.y}, {localMax.x, localMin.y}, color, shape, mode};
    const UiVertex c{max, localMax, color, shape, mode};
    const UiVertex d{{min.x, max.y}, {localMin.x, localMax.y}, color, shape, mode};
    out.insert(out.end(), {a, b, c, a, c, d});
}

constexpr float kShapeMode = 0, kTextMode = 1, kDiamondMode = 2;

// Half the size of a rectangle about the centre of a rounded rectangle's ring whose pixels all
// lie at least a pixel inside the ring's hole; {0, 0} when there is no such hole.
glm::vec2 ringHole(glm::vec2 half, float radius, float ring) {
    const float inset = ring + 2 * kAntialias;
    const glm::vec2 inner = half - glm::vec2(inset);
    const float innerRadius = std::max(radius - inset, 0.0f);
    // The square's corner touches the inner rounded corner at 45 degrees.
    const glm::vec2 hole = inner - glm::vec2(innerRadius * (1 - std::sqrt(0.5f)));
    return ring > 0 && hole.x > 0 && hole.y > 0 ? hole : glm::vec2(0);
}

void appendShape(std::vector<UiVertex>& out, glm::vec2 centre, glm::vec2 half, float radius,
                 float ring, glm::vec4 color, float mode = kShapeMode) {
    const glm::vec2 reach = half + glm::vec2(kAntialias);
    const glm::vec4 shape(half.x, half.y, radius, ring);
    // A wide ring's hole is left out (four quads around it), so the HUD's rings do not shade
    // their holes' pixels only to discard them.
    constexpr float kWorthLeavingOut = 16;  // pixels across
    const glm::vec2 hole = mode == kShapeMode ? ringHole(half, radius, ring) : glm::vec2(0);
    if (std::min(hole.x, hole.y) * 2 < kWorthLeavingOut) {
        appendQuad(out, centre - reach, centre + reach, -reach, reach, color, shape, mode);
        return;
    }
    auto band = [&](glm::vec2 from, glm::vec2 to) {
        appendQuad(out, centre + from, centre + to, from, to, color, shape, mode);
    };
    band(-reach, {reach.x, -hole.y});              // above
    band({-reach.x, hole.y}, reach);               // below
    band({-reach.x, -hole.y}, {-hole.x, hole.y});  // left
    band({hole.x, -hole.y}, {reach.x, hole.y});    // right
}

// A transparent outline counts as none, which saves its quad.
float outlineWidth(const UiOutline& o) {
    return o.width > 0 && visible(o.color) ? o.width : 0;
}

}  // namespace

std::vector<UiVertex> UiGeometry::build(const std::vector<UiItem>& items) {
    std::vector<UiVertex> out;
    build(items, out);
    return out;
}

void UiGeometry::build(const std::vector<UiItem>& items, std::vector<UiVertex>& out) {
    out.clear();
    for (const UiItem& item : items) {
        std::visit([&](const auto& it) { add(out, it); }, item);
    }
}

void UiGeometry::add(std::vector<UiVertex>& out, const UiRect& r) const {
    // Written as negated comparisons so that a NaN size is rejected too. An invisible fill drops
    // the outline with it.
    if (!(r.w > 0) || !(r.h > 0) || !visible(r.color)) return;
    const glm::vec2 half(r.w / 2, r.h / 2);
    // A radius above half the shorter side would make the corner arcs overlap; a 40 by 20 rect
    // allows at most 10.
    const float radius = std::clamp(r.cornerRadius, 0.0f, std::min(half.x, half.y));
    const glm::vec2 centre(r.x + half.x, r.y + half.y);
    // Adding the outline width to both the half size and the radius keeps the corner arcs
    // concentric, so the border has the same width all round.
    if (const float o = outlineWidth(r.outline))
        appendShape(out, centre, half + glm::vec2(o), radius + o, 0, rgba(r.outline.color));
    appendShape(out, centre, half, radius, 0, rgba(r.color));
}

void UiGeometry::add(std::vector<UiVertex>& out, const UiCircle& c) const {
    if (!(c.radius > 0) || !visible(c.color)) return;
    // A width of 0 means a filled disc, and a ring as wide as the radius closes its hole.
    const float ring = std::clamp(c.ringWidth, 0.0f, c.radius);
    if (const float o = outlineWidth(c.outline)) {
        const float outer = c.radius + o;
        // The outline borders a ring on both sides: radius 10 with ring 3 covers 7 to 10, and an
        // outline of 2 gives outer radius 12 and ring 7, covering 5 to 12.
        appendShape(out, {c.cx, c.cy}, glm::vec2(outer), outer, ring > 0 ? ring + 2 * o : 0,
                    rgba(c.outline.color));
    }
    appendShape(out, {c.cx, c.cy}, glm::vec2(c.radius), c.radius, ring, rgba(c.color));
}

void UiGeometry::add(std::vector<UiVertex>& out, const UiDiamond& d) const {
    if (!(d.w > 0) || !(d.h > 0) || !visible(d.color)) return;
    const glm::vec2 half(d.w / 2, d.h / 2);
    const glm::vec2 centre(d.x + half.x, d.y + half.y);
    if (const float o = outlineWidth(d.outline)) {
        // Each edge moves out by o: the points move out by o over the sine of their half-angle.
        const float edge = half.x * half.y / glm::length(half);
        // The variable edge is the distance from the centre to a side. Half diagonals 30 and 40
        // give 1200 / 50 = 24; an outline of 6 scales them by 1.25 to 37.5 and 50, whose sides lie
        // at 30.
        appendShape(out, centre, half * (1 + o / edge), 0, 0, rgba(d.outline.color), kDiamondMode);
    }
    appendShape(out, centre, half, 0, 0, rgba(d.color), kDiamondMode);
}

void UiGeometry::add(std::vector<UiVertex>& out, const UiText& t) {
    if (!(t.pixelSize > 0) || !visible(t.color) || t.text.empty()) return;
    layoutText(font_, t.text, t.pixelSize, layout_);
    const TextLayout& layout = layout_;
    // Screen pixels per baked pixel. Dividing a screen length by it gives baked pixels: at scale
    // 0.5, an outline of 2 spans 4.
    const float scale = t.pixelSize / GlyphAtlas::kBakeSize;
    // Half a screen pixel of fade, in atlas values: sharp at any size.
    const float softness = 0.5f * GlyphAtlas::valuePerBakePixel() / scale;
    // Centres the block of lines vertically; text taller than its box spills equally above and
    // below.
    const float top = t.y + (t.h - layout.size.y) / 2;
    const glm::vec2 atlasSize(static_cast<float>(atlas_.width()),
                              static_cast<float>(atlas_.height()));
    // The outline lowers the distance field's threshold, as far as the baked padding reaches.
    const float outline = std::min(outlineWidth(t.outline) / scale, GlyphAtlas::kPadding - 1.0f) *
                          GlyphAtlas::valuePerBakePixel();
    // Fills are gathered here while outlines go straight to out, so that one glyph's outline
    // cannot cover its neighbour's fill.
    glyphs_.clear();
    for (const LaidGlyph& g : layout.glyphs) {
        const AtlasGlyph* a = atlas_.find(g.codepoint);
        // A glyph missing from the atlas is not drawn, but its advance is already in the layout,
        // so the rest keep their places.
        if (!a) continue;
        const float lineWidth = layout.lines[static_cast<size_t>(g.line)].width;
        float left = t.x;
        // Each line is aligned by its own width, not by that of the widest line.
        if (t.align == TextAlign::Center) left += (t.w - lineWidth) / 2;
        if (t.align == TextAlign::Right) left += t.w - lineWidth;
        const float baseline = top + layout.ascent + static_cast<float>(g.line) * layout.lineHeight;
        // The atlas offsets are in baked pixels, so they are scaled before being added to the pen
        // and the baseline.
        const glm::vec2 min(left + g.penX + a->xoff * scale, baseline + a->yoff * scale);
        const glm::vec2 size(static_cast<float>(a->width) * scale,
                             static_cast<float>(a->height) * scale);
        const glm::vec2 uvMin = glm::vec2(a->x, a->y) / atlasSize;
        const glm::vec2 uvMax = glm::vec2(a->x + a->width, a->y + a->height) / atlasSize;
        if (outline > 0)
            appendQuad(out, min, min + size, uvMin, uvMax, rgba(t.outline.color),
                       {softness, outline, 0, 0}, kTextMode);
        appendQuad(glyphs_, min, min + size, uvMin, uvMax, rgba(t.color), {softness, 0, 0, 0},
                   kTextMode);
    }
    out.insert(out.end(), glyphs_.begin(), glyphs_.end());
}

}  // namespace host::render
