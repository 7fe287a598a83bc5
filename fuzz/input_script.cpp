// The input-script parser on any text; what it accepts, written back by the recorder, reads the
// same again (a --record file always replays).
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/lib/input_script.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    app::InputScript script;
    std::string error;
    if (!script.parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz", error))
        return 0;
    app::InputRecorder recorder;
    size_t count = 0;
    for (const auto& [frame, events] : script.events)
        for (const auto& e : events) {
            recorder.event(frame, e);
            ++count;
        }
    app::InputScript again;
    if (!again.parse(recorder.text(), "recorded", error)) std::abort();
    size_t countAgain = 0;
    for (const auto& [frame, events] : again.events) countAgain += events.size();
    if (countAgain != count) std::abort();
    return 0;
}
