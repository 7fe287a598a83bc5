/*
 * Hands out offsets in the current slot's buffer, growing it on demand; create comes first, then
 * nextFrame before a frame's appends.
 */
#include "host/render/stream_buffer.hpp"

#include <algorithm>

namespace host::render {

void StreamBuffer::create() {
    for (GlBuffer& b : buffers_) b.create();
    // With no capacity recorded, the first append that has bytes allocates storage.
    capacity_.fill(0);
    used_ = 0;
    slot_ = 0;
}

void StreamBuffer::nextFrame() {
    slot_ = (slot_ + 1) % kFramesInFlight;
    used_ = 0;
}

size_t StreamBuffer::append(const void* data, size_t bytes, size_t align) {
    const auto slot = static_cast<size_t>(slot_);
    glBindBuffer(GL_ARRAY_BUFFER, buffers_[slot].id());
    // Rounds up to a multiple of align: 100 bytes used with an align of 24 gives 123 / 24 = 5, so
    // offset 120.
    size_t at = align > 1 ? (used_ + align - 1) / align * align : used_;
    if (at + bytes > capacity_[slot]) {
        // New storage; the draws made from the old one this frame keep theirs.
        capacity_[slot] = std::max({capacity_[slot] * 2, bytes, size_t{4096}});
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_[slot]), nullptr,
                     GL_DYNAMIC_DRAW);
        at = 0;
    }
    if (bytes > 0)
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(at), static_cast<GLsizeiptr>(bytes),
                        data);
    used_ = at + bytes;
    return at;
}

}  // namespace host::render
