// A syntax check of JSON text that builds nothing: the scene scan reads every scene file at
// start-up and needs only to know that it is JSON and what its name is.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace host {

// True when `text` is JSON (comments allowed). Never true for text the JSON reader refuses, but
// false for text cut short by a NUL outside a string, which the reader takes: the reader decides
// those. The first string value of `topKey` in the top-level object, if any, lands in
// `topString`. Says nothing of where a fault lies: the JSON reader names it.
bool checkJsonSyntax(std::string_view text, std::string_view topKey,
                     std::optional<std::string>& topString);

}  // namespace host
