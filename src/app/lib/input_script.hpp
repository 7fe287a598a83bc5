// Scripted input: one event per line, "FRAME VERB ARGS", with # comments.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "host/ui/input_event.hpp"

namespace app {

struct InputScript {
    // Bounds of what a line may say: about 190 days of frames at 60 per second, so frame
    // arithmetic never overflows; pointer IDs below the host's own for named presses (1000 on).
    static constexpr int64_t kMaxFrame = 1'000'000'000;
    static constexpr int64_t kMaxPointer = 999;
    static constexpr int64_t kMaxPad = 1000;
    static constexpr float kMaxCoordinate = 1e6f;

    std::map<int64_t, std::vector<host::InputEvent>> events;  // by frame, in file order
    std::map<int64_t, float> frameSteps;                      // dt from a frame on
    int64_t lastFrame = -1;

    // False with `error` as "<label>:<line>: <what>".
    bool parse(const std::string& text, const std::string& label, std::string& error);
    bool load(const std::string& file, std::string& error);
};

// Writes input in the same format, for --record.
class InputRecorder {
  public:
    void event(int64_t frame, const host::InputEvent& e);
    void step(int64_t frame, float dt);
    std::string text() const { return out_; }

  private:
    std::string out_ = "# recorded input\n";
    float lastDt_ = -1;
};

}  // namespace app
