// What the kill test compares: everything a settings store holds, as one line of text.
#pragma once

#include <string>

namespace host {
class SettingsStore;
}

namespace kill_test {

// Every entry, sorted by key, as "key=value" joined by " | "; line feeds in values become "\n".
std::string storeState(const host::SettingsStore& store);

// Puts back in `store` the entries of a line made by storeState.
bool restoreState(host::SettingsStore& store, const std::string& state, std::string& error);

}  // namespace kill_test
