/*
 * Pairs a vertex array with every buffer of the stream, then uploads and draws triangles from the
 * current one; create must run before draw.
 */
#include "host/render/streamed_vertices.hpp"

namespace host::render {

void StreamedVertices::create(GLsizei stride, std::initializer_list<Attribute> attributes) {
    stride_ = stride;
    buffer_.create();
    for (int slot = 0; slot < StreamBuffer::kFramesInFlight; ++slot) {
        GlVertexArray& vao = vaos_[static_cast<size_t>(slot)];
        vao.create();
        glBindVertexArray(vao.id());
        // glVertexAttribPointer records the buffer bound at the time, so this slot's must be bound
        // first. Growing a buffer later keeps its name, and the vertex array stays valid.
        glBindBuffer(GL_ARRAY_BUFFER, buffer_.id(slot));
        GLuint location = 0;
        for (const Attribute& a : attributes) {
            glEnableVertexAttribArray(location);
            glVertexAttribPointer(location, a.components, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(a.offset));
            ++location;
        }
    }
    glBindVertexArray(0);
}

void StreamedVertices::draw(const void* vertices, size_t count) {
    const auto stride = static_cast<size_t>(stride_);
    // At a whole vertex, so the draw starts there without moving the attribute pointers.
    const size_t at = buffer_.append(vertices, count * stride, stride);
    // Read after the append and from the same slot, so the array matches the buffer just written.
    // With a stride of 24 and an offset of 120 the draw starts at vertex 5.
    glBindVertexArray(vaos_[static_cast<size_t>(buffer_.slot())].id());
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(at / stride), static_cast<GLsizei>(count));
    glBindVertexArray(0);
}

}  // namespace host::render
