/*
 * Checks a settings folder step by step, creating it if missing, and returns the database path
 * inside it. The first check that fails sets the error and ends with an empty path.
 */
#include "host/settings/settings_folder.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace fs = std::filesystem;

namespace host {
namespace {

std::string quoted(const fs::path& path) {
    return "'" + path.string() + "'";
}

}  // namespace

fs::path SettingsFolder::prepare(const fs::path& dir, std::string& error) {
    if (dir.empty()) {
        error = "settings folder path is empty";
        return {};
    }
    std::error_code ec;
    const fs::file_status status = fs::status(dir, ec);
    // status() may set ec for a missing path as well, and that case is not an error: the folder is
    // made below.
    if (ec && status.type() != fs::file_type::not_found) {
        error = "cannot reach settings folder " + quoted(dir) + ": " + ec.message();
        return {};
    }
    if (fs::exists(status) && !fs::is_directory(status)) {
        error =
            "settings folder " + quoted(dir) + " is not a folder (a file of that name is there)";
        return {};
    }
    // create_directories also returns false when the folder already exists, for instance because
    // another process just made it, so only ec decides.
    if (!fs::exists(status) && !fs::create_directories(dir, ec) && ec) {
        error = "cannot create settings folder " + quoted(dir) + ": " + ec.message();
        return {};
    }
    // WAL needs to create its side files next to the database, so the folder itself must be
    // writable, not just the file.
    if (access(dir.c_str(), W_OK | X_OK) != 0) {
        error = "settings folder " + quoted(dir) + " is not writable: " + std::strerror(errno);
        return {};
    }
    fs::path file = dir / kFileName;
    const fs::file_status fileStatus = fs::status(file, ec);
    // A missing file is fine here, since opening the database creates it.
    if (fs::exists(fileStatus) && !fs::is_regular_file(fileStatus)) {
        error = "settings file " + quoted(file) + " is not a regular file";
        return {};
    }
    return file;
}

}  // namespace host
