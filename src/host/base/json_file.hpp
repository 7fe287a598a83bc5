// Reads a JSON file into a FieldValue tree; the only place that parses JSON.
#pragma once
#ifndef BALLGAME_ENGINE
#error "internal to the engine: game code includes only the headers under include/ballgame/engine/"
#elif !defined(BALLGAME_LAYER_BASE)
#error "a header of the engine's base layer: no layer below it may include it"
#endif

#include <string>

#include "ballgame/engine/base/field_value.hpp"
#include "host/platform/asset_reader.hpp"

namespace host {

// False with `error` as "<file>:<line>:<column>: <what>" when the file is unreadable or not JSON.
bool readJsonFile(const platform::AssetReader& assets, const std::string& file, FieldValue& out,
                  std::string& error);
// Checks that a file is JSON and reads its top-level string `key` without building a tree:
// false with `error` ("<file>:<line>:<column>: ..." for bad JSON) when unreadable, not JSON, or
// without such a string.
bool readTopLevelString(const platform::AssetReader& assets, const std::string& file,
                        const std::string& key, std::string& out, std::string& error);
bool parseJsonText(const std::string& text, const std::string& fileLabel, FieldValue& out,
                   std::string& error);

}  // namespace host
