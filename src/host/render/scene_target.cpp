/*
 * Keeps a colour and a depth renderbuffer on one framebuffer, remade when the size asked for
 * changes; bind must have succeeded before blitToWindow has a picture to copy.
 */
#include "host/render/scene_target.hpp"

namespace host::render {

bool SceneTarget::bind(glm::ivec2 size) {
    if (size != size_) {
        // Recorded before the outcome is known, so a size the driver refused is not tried again
        // every frame: later calls return the stored complete_.
        size_ = size;
        framebuffer_.create();
        color_.create();
        depth_.create();
        glBindRenderbuffer(GL_RENDERBUFFER, color_.id());
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_.id());
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.id());
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  color_.id());
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                  depth_.id());
        complete_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, complete_ ? framebuffer_.id() : 0);
    return complete_;
}

void SceneTarget::blitToWindow(glm::ivec2 window) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_.id());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Colour alone is copied; GL rejects linear filtering when the depth buffer is part of the
    // blit.
    glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, window.x, window.y, GL_COLOR_BUFFER_BIT,
                      GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace host::render
