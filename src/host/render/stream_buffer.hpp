// A vertex buffer refilled every frame without the driver orphaning its storage (a fresh
// allocation, on Mesa a fresh mapping, each time) or waiting for the draws that still read it:
// one buffer per frame in flight, used in turn, each keeping the room of its largest frame and
// filled with glBufferSubData after what its frame already wrote.
#pragma once
#ifndef BALLGAME_ENGINE
#error "internal to the engine: game code includes only the headers under include/ballgame/engine/"
#elif !defined(BALLGAME_LAYER_RENDER)
#error "a header of the engine's render layer: no layer below it may include it"
#endif

#include <array>
#include <cstddef>

#include "host/render/gl_handles.hpp"

namespace host::render {

class StreamBuffer {
  public:
    static constexpr int kFramesInFlight = 3;

    void create();
    // Turns to the buffer of the oldest frame, empty again.
    void nextFrame();
    // Puts `bytes` into this frame's buffer at the first offset after what the frame wrote that
    // is a multiple of `align`, and returns that offset; the buffer is left bound to
    // GL_ARRAY_BUFFER.
    size_t append(const void* data, size_t bytes, size_t align);
    GLuint id() const { return buffers_[static_cast<size_t>(slot_)].id(); }
    // Which of the buffers this frame writes: 0 .. kFramesInFlight - 1.
    int slot() const { return slot_; }
    GLuint id(int slot) const { return buffers_[static_cast<size_t>(slot)].id(); }

  private:
    std::array<GlBuffer, kFramesInFlight> buffers_;
    std::array<size_t, kFramesInFlight> capacity_{};
    size_t used_ = 0;
    int slot_ = 0;
};

}  // namespace host::render
