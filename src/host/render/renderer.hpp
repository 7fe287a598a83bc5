// Draws a RenderFrame with the GL context that is current. Create, init, draw and destroy it
// while that context lives and is current (destroy it before the window).
//
//   Renderer r;
//   if (!r.init(fontPath, error)) ...;
//   r.draw(frame);                       // 3D, blob shadows, particles, then UI
//   auto rgba = r.readPixels(w, h);      // before the buffers are swapped
#pragma once
#ifndef BALLGAME_ENGINE
#error "internal to the engine: game code includes only the headers under include/ballgame/engine/"
#elif !defined(BALLGAME_LAYER_RENDER)
#error "a header of the engine's render layer: no layer below it may include it"
#endif

#include <cstdint>
#include <filesystem>
#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/render/render_frame.hpp"

namespace host::platform {
class AssetReader;
}

namespace host::render {

class Font;

// Whether GL_RENDERER names a rasteriser that runs on the CPU's own threads.
bool isSoftwareRasteriser(std::string_view glRenderer);

class Renderer {
  public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Loads the font, bakes its atlas, builds meshes, textures and shaders. On failure `error`
    // says what (the font file, or the shader and its log) and draw() does nothing.
    bool init(const platform::AssetReader& assets, const std::string& fontName, std::string& error);
    void draw(const RenderFrame& frame);
    // The fraction of the window's pixels, across and down, that the 3D scene is drawn at
    // (render_scale.hpp); the HUD is drawn at full size. False, keeping the scale, for one out
    // of range.
    bool setRenderScale(double scale);
    // Where init keeps the glyph atlas between starts; none (the default) bakes it every time.
    void setAtlasCache(std::filesystem::path file) { atlasCache_ = std::move(file); }
    double renderScale() const { return renderScale_; }
    // The pixels the last frame's 3D scene was drawn at.
    glm::ivec2 lastSceneSize() const { return sceneSize_; }
    int lastDrawCalls() const { return drawCalls_; }
    // Mesh instances the last frame drew: those in view.
    int lastMeshesDrawn() const { return meshesDrawn_; }
    // RGBA of the drawn frame's bottom-left w x h pixels, top row first; empty for a bad size.
    std::vector<uint8_t> readPixels(int w, int h);

    // Same metrics as drawn text; {0, 0} before init.
    glm::vec2 measureText(std::string_view utf8, float pixelSize) const;
    const Font* font() const;

  private:
    struct Passes;
    std::unique_ptr<Passes> passes_;
    double renderScale_ = 1;
    std::filesystem::path atlasCache_;
    glm::ivec2 sceneSize_{0, 0};
    int drawCalls_ = 0;
    int meshesDrawn_ = 0;
};

}  // namespace host::render
