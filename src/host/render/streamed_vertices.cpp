/*
 * Pairs a vertex array with one buffer: create records the attribute layout and the stride once,
 * then each draw replaces the buffer's contents and issues the triangles, so create has to come
 * first.
 */
#include "host/render/streamed_vertices.hpp"

namespace host::render {

void StreamedVertices::create(GLsizei stride, std::initializer_list<Attribute> attributes) {
    stride_ = stride;
    vao_.create();
    buffer_.create();
    glBindVertexArray(vao_.id());
    glBindBuffer(GL_ARRAY_BUFFER, buffer_.id());
    GLuint location = 0;
    for (const Attribute& a : attributes) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, a.components, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(a.offset));
        ++location;
    }
    glBindVertexArray(0);
}

void StreamedVertices::draw(const void* vertices, size_t count) {
    glBindVertexArray(vao_.id());
    // The vertex array does not keep the GL_ARRAY_BUFFER binding, so glBufferData needs it set
    // again.
    glBindBuffer(GL_ARRAY_BUFFER, buffer_.id());
    // Respecifying the whole store lets the driver supply fresh memory while the GPU may still
    // read the previous draw's.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * static_cast<size_t>(stride_)),
                 vertices, GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(count));
    glBindVertexArray(0);
}

}  // namespace host::render
