// A run of the game as an object that owns its state: opened, then asked for one frame at a time,
// then closed. A desktop drives it from a loop; a page hands every frame back to the browser and
// is called again at its next animation frame, so no local of a long-lived function holds state.
#pragma once

#include <memory>

namespace app {

class FrameLoop {
  public:
    enum class Step {
        Go,    // the next frame at once
        Idle,  // nothing to show (the background): the next frame may wait a little
        Done   // the run is over: close() it
    };
    virtual ~FrameLoop() = default;
    virtual Step frame() = 0;
    // Ends the run; the exit code.
    virtual int close() = 0;
};

// Runs `loop` to its end and gives close()'s code. In a page it returns at once and the browser
// drives the frames; the process then ends with that code when the run is over.
int drive(std::unique_ptr<FrameLoop> loop);

}  // namespace app
