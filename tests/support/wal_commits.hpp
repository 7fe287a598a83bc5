// Counts the transactions a settings file took, from its write-ahead log.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace testing_support {

// Transactions committed to the write-ahead log of `file` since its last checkpoint: the frames
// that end a commit, in the log's current generation.
inline int walCommits(const std::filesystem::path& file) {
    std::ifstream in(file.string() + "-wal", std::ios::binary);
    const std::string wal{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    auto word = [&](size_t at) {
        uint32_t v = 0;
        for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(wal[at + i]);
        return v;
    };
    // A 32-byte header, then frames of a 24-byte header and one page each.
    if (wal.size() < 32) return 0;
    const size_t pageSize = word(8);
    int commits = 0;
    for (size_t at = 32; at + 24 + pageSize <= wal.size(); at += 24 + pageSize) {
        if (word(at + 8) != word(16) || word(at + 12) != word(20)) break;  // an older generation
        if (word(at + 4) != 0) ++commits;  // the database size, set on a commit's last frame
    }
    return commits;
}

}  // namespace testing_support
