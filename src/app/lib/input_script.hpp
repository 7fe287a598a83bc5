// Scripted input: one event per line, "FRAME VERB ARGS", with # comments.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "host/ui/input_event.hpp"

namespace app {

struct InputScript {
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
