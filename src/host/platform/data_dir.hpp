// Where the game keeps its saved data on this device.
#pragma once

#include <filesystem>

namespace host::platform {
// The platform's per-user data folder for the game; empty if the platform has none.
std::filesystem::path defaultDataDir();
}  // namespace host::platform
