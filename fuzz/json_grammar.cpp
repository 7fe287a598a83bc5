// The scene files' own JSON grammar against the JSON reader on any text: the syntax check never
// takes what the reader refuses, and the scene reader (which leaves its refusals to the reader)
// takes exactly what the reader takes. A disagreement is a finding.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "host/core/json_file.hpp"
#include "host/core/json_syntax.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const bool reader = nlohmann::json::accept(text, /*ignore_comments=*/true);
    std::optional<std::string> name;
    if (host::checkJsonSyntax(text, "name", name) && !reader) std::abort();
    host::FieldValue tree;
    std::string error;
    const bool parsed = host::parseJsonText(text, "fuzz.json", tree, error);
    // Values nested too deep are refused on purpose, whatever the reader says.
    if (parsed != reader && error.find("levels deep") == std::string::npos) std::abort();
    return 0;
}
