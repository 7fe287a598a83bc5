/*
 * Draws a frame into the window in a fixed order: opaque meshes, sky, blob shadows, the remaining
 * meshes, particles, then the UI. init builds the passes aside and hands them over once they have
 * succeeded, so a null passes_ is the sign, checked by draw, measureText and font, that there is
 * nothing to use. Below full scale the 3D part goes to the scene target and is stretched over the
 * window before the UI is drawn. Scratch lists live with the passes and are refilled from frame to
 * frame.
 */
#include "host/render/renderer.hpp"

#include <epoxy/gl.h>

#include <algorithm>

#include "host/platform/asset_reader.hpp"
#include "host/render/atlas_cache.hpp"
#include "host/render/blob_shadows.hpp"
#include "host/render/camera_matrices.hpp"
#include "host/render/disc_geometry.hpp"
#include "host/render/disc_pass.hpp"
#include "host/render/font.hpp"
#include "host/render/glyph_atlas.hpp"
#include "host/render/heap_retention.hpp"
#include "host/render/mesh_batches.hpp"
#include "host/render/mesh_pass.hpp"
#include "host/render/render_scale.hpp"
#include "host/render/scene_target.hpp"
#include "host/render/sky_pass.hpp"
#include "host/render/ui_geometry.hpp"
#include "host/render/ui_pass.hpp"

namespace host::render {

// Members are destroyed in reverse order, so uiGeometry, built from the font and the atlas, goes
// before both.
struct Renderer::Passes {
    std::unique_ptr<Font> font;
    std::unique_ptr<GlyphAtlas> atlas;
    std::unique_ptr<UiGeometry> uiGeometry;
    SkyPass sky;
    MeshPass meshes;
    DiscPass discs;
    UiPass ui;
    SceneTarget sceneTarget;
    // Each frame's working lists, kept so that a steady frame does not allocate them again.
    MeshBatcher batcher;
    std::vector<ShadowDisc> shadows;
    std::vector<const Particle*> particleOrder;
    std::vector<DiscVertex> discVertices;
    std::vector<UiVertex> uiVertices;
};

// Searches for the name anywhere in the string, since Mesa puts more text, such as the LLVM
// version, around it.
bool isSoftwareRasteriser(std::string_view glRenderer) {
    for (std::string_view name : {"llvmpipe", "softpipe"})
        if (glRenderer.find(name) != std::string_view::npos) return true;
    return false;
}

Renderer::Renderer() = default;

bool Renderer::setRenderScale(double scale) {
    if (!validRenderScale(scale)) return false;
    renderScale_ = scale;
    return true;
}
Renderer::~Renderer() = default;

bool Renderer::init(const platform::AssetReader& assets, const std::string& fontName,
                    std::string& error) {
    // Dropped first, so a failed second init leaves no passes rather than the old ones.
    passes_.reset();
    auto passes = std::make_unique<Passes>();
    std::string bytes;
    if (!assets.read(fontName, bytes, error)) return false;
    // Taken before the bytes are moved into the font below; without a cache path the stamp is not
    // used.
    const uint64_t stamp = atlasCache_.empty() ? 0 : fontStamp(bytes);
    passes->font = Font::load(std::move(bytes), assets.describe(fontName), error);
    if (!passes->font) return false;
    passes->atlas = atlasCache_.empty() ? std::make_unique<GlyphAtlas>(*passes->font)
                                        : cachedAtlas(*passes->font, stamp, atlasCache_);
    passes->uiGeometry = std::make_unique<UiGeometry>(*passes->font, *passes->atlas);
    if (!passes->sky.init(error) || !passes->meshes.init(error) || !passes->discs.init(error) ||
        !passes->ui.init(*passes->atlas, error)) {
        return false;
    }
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // glGetString returns null on an error, and a string_view must not be built from null; such a
    // driver counts as hardware.
    const bool software = renderer && isSoftwareRasteriser(renderer);
    passes->meshes.setFlushBeforeLargeBatches(software);
    if (software) keepFreedHeapMemory();
    passes_ = std::move(passes);
    return true;
}

void Renderer::draw(const RenderFrame& frame) {
    // Zeroed before the early return, so a skipped frame reports no draws; sceneSize_ keeps its
    // last value.
    drawCalls_ = 0;
    meshesDrawn_ = 0;
    // A zero height would also divide by zero in the aspect ratio below.
    if (!passes_ || frame.width <= 0 || frame.height <= 0) return;
    Passes& p = *passes_;
    // Once a frame and before the first draw, so that the shadows and the particles share one turn
    // of the stream buffers.
    p.discs.nextFrame();
    p.ui.nextFrame();
    const Camera& camera = frame.camera;
    const glm::ivec2 window{frame.width, frame.height};
    const glm::ivec2 scene = scaledSize(window, renderScale_);
    // At full size the target is not touched. With a 1280 x 720 window and a scale of 0.5 it is
    // bound at 640 x 360; if that fails, the scene is drawn straight into the window at full size.
    const bool offscreen = scene != window && p.sceneTarget.bind(scene);
    sceneSize_ = offscreen ? scene : window;
    glViewport(0, 0, sceneSize_.x, sceneSize_.y);
    // glClear leaves the depth buffer as it is while depth writes are masked off.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);  // every pixel gets an opaque mesh or the sky

    // The window's shape, not the scene's: rounding can change the ratio (5 x 3 at 0.5 becomes 3 x
    // 2), and the picture is stretched back over the window.
    const float aspect = static_cast<float>(frame.width) / static_cast<float>(frame.height);
    const CameraMatrices matrices = cameraMatrices(camera, aspect);
    const MeshBatches& batches = p.batcher.build(frame.meshes, camera.position);
    meshesDrawn_ = static_cast<int>(batches.instances.size());
    p.meshes.setFrame(batches, matrices, frame.light, frame.fog, camera.position);
    drawCalls_ += p.meshes.draw(batches, false);
    // After the opaque meshes, so the pixels they cover are not shaded for the sky first.
    drawCalls_ += p.sky.draw(frame.sky, frame.fog, matrices);
    findBlobShadows(frame.meshes, p.shadows);
    shadowVertices(p.shadows, p.discVertices);
    drawCalls_ +=
        p.discs.draw(p.discVertices, matrices.viewProjection, frame.fog, camera.position, true);
    // The same batches again, now that the sky and shadows are there for anything blended to mix
    // with.
    drawCalls_ += p.meshes.draw(batches, true);
    // Particles go through the vertex list the shadows used, so the shadows must have been drawn
    // by now.
    particleVertices(frame.particles, matrices, camera.position, p.particleOrder, p.discVertices);
    drawCalls_ +=
        p.discs.draw(p.discVertices, matrices.viewProjection, frame.fog, camera.position, false);
    if (offscreen) {
        p.sceneTarget.blitToWindow(window);
        // The blit binds the window's framebuffer but leaves the viewport at the scene's size.
        glViewport(0, 0, window.x, window.y);
    }
    p.uiGeometry->build(frame.ui, p.uiVertices);
    drawCalls_ += p.ui.draw(p.uiVertices, frame.width, frame.height);
    // The next frame starts with blending off and depth testing on, whatever the UI pass left set.
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    // A swap of an offscreen surface hands nothing to the driver: without this the frames pile
    // up in Mesa's software rasteriser, memory and all, until something reads the pixels.
    glFlush();
}

std::vector<uint8_t> Renderer::readPixels(int w, int h) {
    if (w <= 0 || h <= 0) return {};
    const size_t row = static_cast<size_t>(w) * 4;
    std::vector<uint8_t> pixels(row * static_cast<size_t>(h));
    // The vector has no room for padding between rows: at an alignment of 8, a row of 3 pixels
    // would take 16 bytes instead of 12 and GL would write past the end.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL's rows start at the bottom.
    for (size_t top = 0, bottom = static_cast<size_t>(h) - 1; top < bottom; ++top, --bottom) {
        // Swaps rows from both ends inwards: with h = 3, rows 0 and 2 change places and row 1
        // stays.
        std::swap_ranges(pixels.begin() + static_cast<std::ptrdiff_t>(top * row),
                         pixels.begin() + static_cast<std::ptrdiff_t>((top + 1) * row),
                         pixels.begin() + static_cast<std::ptrdiff_t>(bottom * row));
    }
    return pixels;
}

glm::vec2 Renderer::measureText(std::string_view utf8, float pixelSize) const {
    return passes_ ? passes_->font->measureText(utf8, pixelSize) : glm::vec2(0);
}

const Font* Renderer::font() const {
    return passes_ ? passes_->font.get() : nullptr;
}

}  // namespace host::render
