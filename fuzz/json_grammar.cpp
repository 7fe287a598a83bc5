// The scene files' own JSON grammar against the JSON reader on any text: the syntax check never
// takes what the reader refuses, and the scene reader (which leaves its refusals to the reader)
// takes exactly what the reader takes, but for a key given twice in one object, which the check
// and the scene reader both refuse at the same place. A disagreement is a finding.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "host/base/json_file.hpp"
#include "host/base/json_syntax.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const bool reader = nlohmann::json::accept(text, /*ignore_comments=*/true);
    std::optional<std::string> name;
    std::optional<host::JsonKeyTwice> twice;
    const bool checked = host::checkJsonSyntax(text, "name", name, twice);
    if (checked && !reader) std::abort();
    host::FieldValue tree;
    std::string error;
    const bool parsed = host::parseJsonText(text, "fuzz.json", tree, error);
    const bool refusedTwice = !parsed && error.find("\" is given twice") != std::string::npos;
    if (checked && twice && error != host::keyTwiceError(text, "fuzz.json", *twice)) std::abort();
    if (checked && !twice && refusedTwice) std::abort();
    // Values nested too deep are refused on purpose, whatever the reader says.
    if (parsed != reader && !refusedTwice && error.find("levels deep") == std::string::npos)
        std::abort();
    return 0;
}
