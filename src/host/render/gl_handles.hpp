// Owning wrappers for GL object names. They must die while their context is current.
#pragma once
#ifndef BALLGAME_ENGINE
#error "internal to the engine: game code includes only the headers under include/ballgame/engine/"
#elif !defined(BALLGAME_LAYER_RENDER)
#error "a header of the engine's render layer: no layer below it may include it"
#endif

#include <epoxy/gl.h>

#include <utility>

namespace host::render {

// Owns one GL object name and deletes it when the handle dies, is reset or takes another name. The
// functions that make and delete the object are template arguments, and the aliases at the end
// pair them up for each kind. Name 0 means the handle holds nothing, which is how it starts:
// create has to be called, with the context current, before id gives a usable name.
template <void (*Create)(GLuint&), void (*Destroy)(GLuint)>
class GlHandle {
  public:
    GlHandle() = default;
    ~GlHandle() { reset(); }
    // The source is left with 0, so its destructor deletes nothing.
    GlHandle(GlHandle&& other) noexcept : id_(std::exchange(other.id_, 0)) {}
    GlHandle& operator=(GlHandle&& other) noexcept {
        // Without this test a handle moved onto itself would delete its own object.
        if (this != &other) {
            reset();
            id_ = std::exchange(other.id_, 0);
        }
        return *this;
    }
    GlHandle(const GlHandle&) = delete;
    GlHandle& operator=(const GlHandle&) = delete;

    // A handle that already owns an object deletes it first, so a copy of the old id is dead
    // afterwards.
    void create() {
        reset();
        Create(id_);
    }
    void reset() {
        if (id_) Destroy(id_);
        // Clearing the name keeps a second reset, or the destructor, from deleting it again.
        id_ = 0;
    }
    GLuint id() const { return id_; }

  private:
    GLuint id_ = 0;
};

namespace gl_detail {
inline void newBuffer(GLuint& id) {
    glGenBuffers(1, &id);
}
inline void deleteBuffer(GLuint id) {
    glDeleteBuffers(1, &id);
}
inline void newVertexArray(GLuint& id) {
    glGenVertexArrays(1, &id);
}
inline void deleteVertexArray(GLuint id) {
    glDeleteVertexArrays(1, &id);
}
inline void newTexture(GLuint& id) {
    glGenTextures(1, &id);
}
inline void deleteTexture(GLuint id) {
    glDeleteTextures(1, &id);
}
inline void newFramebuffer(GLuint& id) {
    glGenFramebuffers(1, &id);
}
inline void deleteFramebuffer(GLuint id) {
    glDeleteFramebuffers(1, &id);
}
inline void newRenderbuffer(GLuint& id) {
    glGenRenderbuffers(1, &id);
}
inline void deleteRenderbuffer(GLuint id) {
    glDeleteRenderbuffers(1, &id);
}
}  // namespace gl_detail

using GlBuffer = GlHandle<gl_detail::newBuffer, gl_detail::deleteBuffer>;
using GlVertexArray = GlHandle<gl_detail::newVertexArray, gl_detail::deleteVertexArray>;
using GlTexture = GlHandle<gl_detail::newTexture, gl_detail::deleteTexture>;
using GlFramebuffer = GlHandle<gl_detail::newFramebuffer, gl_detail::deleteFramebuffer>;
using GlRenderbuffer = GlHandle<gl_detail::newRenderbuffer, gl_detail::deleteRenderbuffer>;

}  // namespace host::render
