// A syntax check of JSON text that builds nothing: the scene scan reads every scene file at
// start-up and needs only to know that it is JSON and what its name is.
#pragma once
#ifndef BALLGAME_ENGINE
#error "internal to the engine: game code includes only the headers under include/ballgame/engine/"
#elif !defined(BALLGAME_LAYER_BASE)
#error "a header of the engine's base layer: no layer below it may include it"
#endif

#include <optional>
#include <string>
#include <string_view>

namespace host {

// A key given twice in one object: where the second one starts, and the key.
struct JsonKeyTwice {
    size_t offset = 0;
    std::string key;
};

// True when `text` is JSON (comments allowed). Never true for text the JSON reader refuses, but
// false for text cut short by a NUL outside a string, which the reader takes: the reader decides
// those. The first string value of `topKey` in the top-level object, if any, lands in
// `topString`; the first key given twice in an object of JSON text lands in `twice`. Says
// nothing of where a syntax fault lies: the JSON reader names it.
bool checkJsonSyntax(std::string_view text, std::string_view topKey,
                     std::optional<std::string>& topString, std::optional<JsonKeyTwice>& twice);

// "LINE:COLUMN" of a byte offset, both from 1.
std::string lineColumn(std::string_view text, size_t offset);
// "<file>:<line>:<column>: "<key>" is given twice".
std::string keyTwiceError(std::string_view text, const std::string& fileLabel,
                          const JsonKeyTwice& twice);

}  // namespace host
