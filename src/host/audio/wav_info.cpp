/*
 * Measures a WAV file from its headers alone, after checking that it is a regular file with a
 * RIFF/WAVE start. It then hops from chunk to chunk until it has both the format and the data
 * size, in whichever order they come, and takes no samples. The format is judged only after the
 * walk, and the frame count is worked out last because its division relies on that check. A
 * failure at any step leaves through one helper that fills in the error text.
 */
#include "host/audio/wav_info.hpp"

#include <array>
#include <fstream>
#include <system_error>

namespace host::audio {
namespace {

constexpr uint16_t kTagPcm = 1;
constexpr uint16_t kTagFloat = 3;
// Not an encoding itself: it says the real tag sits further on in the fmt chunk, and readWavInfo()
// swaps that in before checkFormat() runs.
constexpr uint16_t kTagExtensible = 0xFFFE;

uint16_t u16(const unsigned char* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

uint32_t u32(const unsigned char* p) {
    // Little-endian on any host: bytes 44 AC 00 00 give 0xAC44, or 44100. Each byte is widened
    // before its shift, since a top byte of 0x80 or more would not fit a signed int.
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

bool sameTag(const unsigned char* p, const char (&tag)[5]) {
    return p[0] == tag[0] && p[1] == tag[1] && p[2] == tag[2] && p[3] == tag[3];
}

struct Format {
    uint16_t tag = 0;
    uint16_t channels = 0;
    uint32_t sampleRate = 0;
    uint16_t blockAlign = 0;
    uint16_t bits = 0;
};

// Returns the problem with a fmt chunk, or an empty string when SDL plays it as we measure it.
std::string checkFormat(const Format& f) {
    if (f.tag != kTagPcm && f.tag != kTagFloat) {
        return "unsupported WAV encoding (format tag " + std::to_string(f.tag) +
               "; only PCM and float)";
    }
    bool bitsOk = f.tag == kTagPcm ? (f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32)
                                   : f.bits == 32;
    if (!bitsOk) return "unsupported sample size of " + std::to_string(f.bits) + " bits";
    if (f.channels < 1 || f.channels > 8) {
        return "unsupported channel count " + std::to_string(f.channels);
    }
    if (f.sampleRate < 1000 || f.sampleRate > 384000) {
        return "unsupported sample rate " + std::to_string(f.sampleRate) + " Hz";
    }
    // Runs after the bits and channel checks, so a format that passes has a block size of at least
    // 1 and can be divided by. Stereo 16-bit must give 2 * 2 = 4.
    if (f.blockAlign != f.channels * (f.bits / 8)) {
        return "fmt chunk's block size " + std::to_string(f.blockAlign) + " does not match " +
               std::to_string(f.channels) + " channels of " + std::to_string(f.bits) + " bits";
    }
    return {};
}

}  // namespace

std::optional<WavInfo> readWavInfo(const std::filesystem::path& file, std::string& error) {
    const std::string name = file.string();
    auto fail = [&](const std::string& what) -> std::optional<WavInfo> {
        error = name + ": " + what;
        return std::nullopt;
    };

    std::error_code ec;
    // The error_code overloads do not throw; a path whose status cannot be read fails one of the
    // next two tests.
    const auto status = std::filesystem::status(file, ec);
    if (!std::filesystem::exists(status)) return fail("no such file");
    if (!std::filesystem::is_regular_file(status)) return fail("not a regular file");
    const uint64_t fileSize = std::filesystem::file_size(file, ec);
    if (ec) return fail("cannot read size (" + ec.message() + ")");
    std::ifstream in(file, std::ios::binary);
    if (!in) return fail("cannot be opened for reading");

    std::array<unsigned char, 12> riff{};
    if (!in.read(reinterpret_cast<char*>(riff.data()), riff.size())) {
        return fail("too short to be a WAV file");
    }
    if (!sameTag(riff.data(), "RIFF") || !sameTag(riff.data() + 8, "WAVE")) {
        return fail("not a WAV file (no RIFF/WAVE header)");
    }

    std::optional<Format> format;
    std::optional<uint64_t> dataBytes;
    uint64_t offset = riff.size();
    // The 8 is a chunk's header, so a shorter tail ends the walk quietly. Until both chunks are
    // found, a repeated one replaces the earlier.
    while (offset + 8 <= fileSize && !(format && dataBytes)) {
        std::array<unsigned char, 8> head{};
        in.seekg(static_cast<std::streamoff>(offset));
        if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) break;
        // Held in 64 bits so that adding a declared size near 4 GB to an offset does not wrap and
        // slip past the bounds checks.
        const uint64_t size = u32(head.data() + 4);
        const uint64_t body = offset + 8;
        if (sameTag(head.data(), "fmt ")) {
            if (size < 16 || body + size > fileSize) return fail("fmt chunk is cut short");
            // 26 bytes reach just past the sub-format's first two bytes at offset 24. A plain
            // 16-byte chunk fills only the front, and any longer chunk is read no further.
            std::array<unsigned char, 26> fmt{};
            const auto want = static_cast<std::streamsize>(size < fmt.size() ? size : fmt.size());
            if (!in.read(reinterpret_cast<char*>(fmt.data()), want)) {
                return fail("fmt chunk is cut short");
            }
            Format f{u16(fmt.data()), u16(fmt.data() + 2), u32(fmt.data() + 4),
                     u16(fmt.data() + 12), u16(fmt.data() + 14)};
            if (f.tag == kTagExtensible) {
                // The real tag is the first two bytes of the sub-format GUID.
                if (size < 26) return fail("extensible fmt chunk is cut short");
                f.tag = u16(fmt.data() + 24);
            }
            format = f;
        } else if (sameTag(head.data(), "data")) {
            if (body + size > fileSize) {
                return fail("data chunk is cut short (" + std::to_string(size) +
                            " bytes declared, " + std::to_string(fileSize - body) +
                            " in the file)");
            }
            dataBytes = size;
        }
        // Skips chunks of other kinds too. A 5-byte chunk at offset 12 has its body at 20, so the
        // next header is at 20 + 5 + 1 = 26.
        offset = body + size + (size & 1);  // chunks are padded to an even length
    }

    if (!format) return fail("no fmt chunk");
    if (!dataBytes) return fail("no data chunk");
    if (std::string problem = checkFormat(*format); !problem.empty()) return fail(problem);

    WavInfo info;
    info.encoding = format->tag == kTagPcm ? WavEncoding::Pcm : WavEncoding::Float;
    info.channels = format->channels;
    info.sampleRate = format->sampleRate;
    info.bitsPerSample = format->bits;
    // Rounds down, dropping a partial last frame: 10 bytes at 4 per frame are 2 frames. Data
    // shorter than one frame gives 0 and is refused as empty.
    info.frames = *dataBytes / format->blockAlign;
    if (info.frames == 0) return fail("no audio data (empty data chunk)");
    return info;
}

}  // namespace host::audio
