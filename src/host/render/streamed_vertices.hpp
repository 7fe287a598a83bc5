// A vertex array whose one buffer is filled afresh for every draw: the passes that build their
// triangles on the CPU each frame (discs, the UI overlay).
#pragma once

#include <cstddef>
#include <initializer_list>

#include "host/render/gl_handles.hpp"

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
    // Uploads `count` vertices and draws them as triangles.
    void draw(const void* vertices, size_t count);

  private:
    GlVertexArray vao_;
    GlBuffer buffer_;
    GLsizei stride_ = 0;
};

}  // namespace host::render
