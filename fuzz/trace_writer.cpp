// The trace given arbitrary strings (log lines, scene, entity and clip names): every line it
// writes is JSON.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "host/trace/trace.hpp"

namespace {
// The file each input is written to, removed when the fuzzer ends.
struct TraceFile {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("fuzz-trace-" + std::to_string(getpid()));
    ~TraceFile() {
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
    }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const TraceFile traceFile;
    const std::filesystem::path& file = traceFile.path;
    // NUL separates the texts, so any byte string reaches the writer.
    const std::string_view all(reinterpret_cast<const char*>(data), size);
    std::vector<std::string_view> texts;
    for (size_t at = 0; at <= all.size();) {
        const size_t end = std::min(all.find('\0', at), all.size());
        texts.push_back(all.substr(at, end - at));
        at = end + 1;
    }
    size_t written = 0;
    {
        host::Trace trace(file);
        for (size_t i = 0; i < texts.size(); ++i, ++written) {
            switch (i % 4) {
                case 0:
                    trace.log(static_cast<int64_t>(i), texts[i], i % 8 == 0);
                    break;
                case 1:
                    trace.scene(static_cast<int64_t>(i), texts[i]);
                    break;
                case 2:
                    trace.sound(static_cast<int64_t>(i), texts[i], texts[i - 1]);
                    break;
                default:
                    trace.vibrate(static_cast<int64_t>(i));
                    break;
            }
        }
        trace.flush();
        if (!trace.ok()) std::abort();
    }
    std::ifstream in(file, std::ios::binary);
    size_t lines = 0;
    for (std::string line; std::getline(in, line); ++lines)
        if (!nlohmann::json::accept(line)) std::abort();
    if (lines != written) std::abort();
    return 0;
}
