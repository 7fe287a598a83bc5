// Stored values the game cannot read are moved aside, never overwritten, so a format fault or a
// hand-edited file costs the player nothing: "<key>.unreadable", then "<key>.unreadable.2", ...
#pragma once
#ifndef BALLGAME_LAYER_SETTINGS
#error "a header of the engine's settings layer: no layer below it may include it"
#endif

#include <optional>
#include <string>
#include <string_view>

namespace host {

class Settings;

// "<key>.unreadable".
std::string asideKey(std::string_view key);

// Stores `text` (the unreadable value of `key`, as text) under the first aside key that is free
// and deletes `key`, in one transaction. Returns the aside key once the move is on disk or
// pending; std::nullopt with store.lastError() set when it cannot be made, and `key` is then left
// as it was.
std::optional<std::string> moveAside(Settings& store, std::string_view key, std::string_view text);

}  // namespace host
