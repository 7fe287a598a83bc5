// Vertex arrays over a stream buffer refilled every frame: the passes that build their
// triangles on the CPU each frame (discs, the UI overlay).
#pragma once
#ifndef BALLGAME_ENGINE
#error "internal to the engine: game code includes only the headers under include/ballgame/engine/"
#elif !defined(BALLGAME_LAYER_RENDER)
#error "a header of the engine's render layer: no layer below it may include it"
#endif

#include <array>
#include <cstddef>
#include <initializer_list>

#include "host/render/gl_handles.hpp"
#include "host/render/stream_buffer.hpp"

namespace host::render {

class StreamedVertices {
  public:
    // A float attribute: its component count and its offset in the vertex.
    struct Attribute {
        GLint components;
        size_t offset;
    };
    // The attributes take locations 0, 1, ... in the order given.
    void create(GLsizei stride, std::initializer_list<Attribute> attributes);
    // Before the frame's first draw.
    void nextFrame() { buffer_.nextFrame(); }
    // Uploads `count` vertices after those drawn before in this frame and draws them as
    // triangles.
    void draw(const void* vertices, size_t count);

  private:
    std::array<GlVertexArray, StreamBuffer::kFramesInFlight> vaos_;  // one per buffer
    StreamBuffer buffer_;
    GLsizei stride_ = 0;
};

}  // namespace host::render
