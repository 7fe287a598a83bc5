/*
 * Reads whole assets by name into a string and reports failure as a false or null return plus a
 * message, not an exception of its own. The general read() drains whatever stream the virtual
 * open() returns, so a source can supply open() and inherit the rest. The folder source maps names
 * to paths under its root and replaces read() with plain stdio, while its open() still hands out
 * an SDL stream. The names its list() gives can be passed straight back to read() or open().
 */
#include "host/platform/asset_reader.hpp"

#include <SDL.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace host::platform {

bool AssetReader::read(const std::string& name, std::string& bytes, std::string& error) const {
    SDL_RWops* in = open(name, error);
    if (!in) return false;
    // Cleared only once the open succeeded: a failed open leaves the caller's bytes alone, a later
    // failure leaves the part that was read.
    bytes.clear();
    // The size is only a hint: some sources cannot tell it, and a file may change while read.
    const Sint64 size = SDL_RWsize(in);
    if (size > 0) bytes.reserve(static_cast<size_t>(size));
    char chunk[16384];
    size_t got;
    // SDL keeps its last error until it is cleared, so an old message could otherwise be quoted
    // below as the cause.
    SDL_ClearError();
    while ((got = SDL_RWread(in, chunk, 1, sizeof chunk)) > 0) bytes.append(chunk, got);
    const std::string why = SDL_GetError();
    SDL_RWclose(in);
    // Only a known size can reveal a short read: 60 bytes of 100 fail, 120 from a file that grew
    // pass.
    if (size > 0 && bytes.size() < static_cast<size_t>(size)) {
        error = describe(name) + ": cannot be read" + (why.empty() ? "" : " (" + why + ")");
        return false;
    }
    return true;
}

namespace {

namespace fs = std::filesystem;

class FolderAssets final : public AssetReader {
  public:
    explicit FolderAssets(fs::path root) : root_(std::move(root)) {}

    // A folder's files are read without SDL, which a headless run then never loads.
    bool read(const std::string& name, std::string& bytes, std::string& error) const override {
        const fs::path file = path(name);
        if (isFolder(file, error)) return false;
        std::FILE* in = std::fopen(file.c_str(), "rb");
        if (!in) {
            error = file.string() + ": cannot be read (" + std::strerror(errno) + ")";
            return false;
        }
        bytes.clear();
        std::error_code ec;
        // The size is only a hint: a file may change while read.
        if (const auto size = fs::file_size(file, ec); !ec) bytes.reserve(size);
        char chunk[16384];
        size_t got;
        while ((got = std::fread(chunk, 1, sizeof chunk, in)) > 0) bytes.append(chunk, got);
        // fread returns 0 at the end and on an error alike. errno is saved before fclose, which
        // may overwrite it.
        const int why = std::ferror(in) ? errno : 0;
        std::fclose(in);
        if (why != 0) {
            error = file.string() + ": cannot be read (" + std::strerror(why) + ")";
            return false;
        }
        return true;
    }

    SDL_RWops* open(const std::string& name, std::string& error) const override {
        const fs::path file = path(name);
        if (isFolder(file, error)) return nullptr;
        SDL_RWops* in = SDL_RWFromFile(file.string().c_str(), "rb");
        if (!in) error = file.string() + ": cannot be read (" + SDL_GetError() + ")";
        return in;
    }

    bool exists(const std::string& name) const override {
        std::error_code ec;
        return fs::is_regular_file(path(name), ec);
    }

    bool list(const std::string& folder, const std::string& suffix, std::vector<std::string>& names,
              std::string& error) const override {
        const fs::path dir = path(folder);
        std::error_code ec;
        if (!fs::is_directory(dir, ec)) {
            error = dir.string() + ": not a folder";
            return false;
        }
        // With folder "levels", "a.txt" becomes "levels/a.txt"; for the root no slash is added, as
        // a leading one would make path() drop the root.
        const std::string prefix = folder.empty() ? "" : folder + "/";
        // Gathered apart so that a reported failure leaves names untouched, and the sort does not
        // disturb entries already there.
        std::vector<std::string> found;
        for (const auto& e : fs::directory_iterator(dir, ec)) {
            const std::string file = e.path().filename().string();
            // The length test must come first: the unsigned subtraction would wrap for a name
            // shorter than the suffix.
            if (e.is_regular_file() && file.size() >= suffix.size() &&
                file.compare(file.size() - suffix.size(), suffix.size(), suffix) == 0)
                found.push_back(prefix + file);
        }
        if (ec) {
            error = dir.string() + ": " + ec.message();
            return false;
        }
        std::sort(found.begin(), found.end());
        names.insert(names.end(), found.begin(), found.end());
        return true;
    }

    std::string describe(const std::string& name) const override { return path(name).string(); }

  private:
    // SDL opens a folder without complaint on some systems; it reads as nothing.
    static bool isFolder(const fs::path& file, std::string& error) {
        std::error_code ec;
        if (!fs::is_directory(file, ec)) return false;
        error = file.string() + ": is a folder, not a file";
        return true;
    }

    fs::path path(const std::string& name) const { return name.empty() ? root_ : root_ / name; }

    fs::path root_;
};

}  // namespace

std::unique_ptr<AssetReader> folderAssets(const std::filesystem::path& root) {
    return std::make_unique<FolderAssets>(root);
}

}  // namespace host::platform
