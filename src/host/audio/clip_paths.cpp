/*
 * Reduces each path to one spelling and numbers the files in order of arrival.
 */
#include "host/audio/clip_paths.hpp"

#include <system_error>

namespace host::audio {

std::string ClipPaths::key(const std::filesystem::path& file) {
    std::error_code ec;
    std::filesystem::path full = std::filesystem::weakly_canonical(file, ec);
    // Each fallback needs less from the file system; the last only tidies the text.
    if (ec) full = std::filesystem::absolute(file, ec).lexically_normal();
    if (ec) full = file.lexically_normal();
    return full.string();
}

ClipId ClipPaths::find(const std::filesystem::path& file) const {
    auto it = ids_.find(key(file));
    return it == ids_.end() ? kNoClip : it->second;
}

ClipId ClipPaths::add(const std::filesystem::path& file) {
    // A known file keeps its id. The size is taken before insertion, so the first file gets 0.
    auto [it, added] = ids_.emplace(key(file), static_cast<ClipId>(ids_.size()));
    return it->second;
}

}  // namespace host::audio
