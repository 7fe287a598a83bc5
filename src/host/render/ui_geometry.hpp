// The UI list as triangles in window pixels: rects and circles as shapes the fragment shader cuts
// out with a distance function, text as quads over the glyph atlas.
#pragma once
#ifndef BALLGAME_ENGINE
#error "internal to the engine: game code includes only the headers under include/ballgame/engine/"
#elif !defined(BALLGAME_LAYER_RENDER)
#error "a header of the engine's render layer: no layer below it may include it"
#endif

#include <glm/glm.hpp>
#include <vector>

#include "host/render/render_frame.hpp"
#include "host/render/text_layout.hpp"

namespace host::render {

class Font;
class GlyphAtlas;

struct UiVertex {
    glm::vec2 position;  // window pixels, top-left origin
    glm::vec2 local;     // shapes: pixels from the centre; text: atlas coordinates
    glm::vec4 color;
    glm::vec4 shape;  // shapes: half width, half height, corner radius, ring width;
                      // text: x is the edge softness, y how far the outline reaches, in atlas
                      // values
    float mode;       // 0 rect or circle, 1 text, 2 diamond
};

class UiGeometry {
  public:
    UiGeometry(const Font& font, const GlyphAtlas& atlas) : font_(font), atlas_(atlas) {}

    // Six vertices per rect, circle, diamond or visible glyph, in list order; an outline adds
    // six more under its shape (under all the glyphs of its text).
    std::vector<UiVertex> build(const std::vector<UiItem>& items);
    // The same into `out`, emptied first.
    void build(const std::vector<UiItem>& items, std::vector<UiVertex>& out);

  private:
    void add(std::vector<UiVertex>& out, const UiRect& rect) const;
    void add(std::vector<UiVertex>& out, const UiCircle& circle) const;
    void add(std::vector<UiVertex>& out, const UiDiamond& diamond) const;
    void add(std::vector<UiVertex>& out, const UiText& text);

    const Font& font_;
    const GlyphAtlas& atlas_;
    // Room for a text's layout and glyphs, kept from text to text.
    TextLayout layout_;
    std::vector<UiVertex> glyphs_;
};

}  // namespace host::render
