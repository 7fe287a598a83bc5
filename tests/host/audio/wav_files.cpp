/*
 * Builds the bytes of a WAV file in memory from a recipe, for tests that need sound files of known
 * length or with chosen faults. The chunks are gathered in a body first, and the RIFF header goes
 * in front once its size is known.
 */
#include "host/audio/wav_files.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace host_audio_test {

using namespace host;
using namespace host::audio;

namespace {

// Low byte first, as WAV wants it: 0x1234 is written as 34 12. Bits above the lowest 16 are
// dropped.
void put16(std::string& out, uint32_t v) {
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>((v >> 8) & 0xff));
}

void put32(std::string& out, uint32_t v) {
    put16(out, v & 0xffff);
    put16(out, v >> 16);
}

}  // namespace

std::string wavBytes(const WavRecipe& recipe) {
    // Mono at 16 bits gives 1 * 16 / 8 = 2 bytes a frame, so 8000 frames take 16000 bytes.
    const uint16_t align =
        recipe.blockAlign.value_or(static_cast<uint16_t>(recipe.channels * recipe.bits / 8));
    const uint32_t dataBytes = recipe.frames * align;
    std::string body = "WAVE" + recipe.chunksBefore;
    if (recipe.withFmt) {
        body += "fmt ";
        // The extensible form adds 2 + 2 + 4 + 16 = 24 bytes to the basic 16.
        put32(body, recipe.extensible ? 40 : 16);
        put16(body, recipe.extensible ? 0xFFFE : recipe.tag);
        put16(body, recipe.channels);
        put32(body, recipe.rate);
        put32(body, recipe.rate * align);
        put16(body, align);
        put16(body, recipe.bits);
        if (recipe.extensible) {
            put16(body, 22);           // extension size
            put16(body, recipe.bits);  // valid bits
            put32(body, 0);            // channel mask
            put16(body, recipe.tag);   // sub-format GUID starts with the tag
            // The length is given because the literal starts with a zero byte, which would
            // otherwise end the string at once.
            body += std::string("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);
        }
    }
    if (recipe.withData) {
        body += "data";
        // Only the stated size can be overridden; the bytes that follow still come from the frame
        // count.
        put32(body, recipe.declaredDataBytes.value_or(dataBytes));
        body += std::string(dataBytes, '\0');
    }
    std::string file = "RIFF";
    // Counts everything after this field, from "WAVE" on, as really written, even where the data
    // chunk states another size.
    put32(file, static_cast<uint32_t>(body.size()));
    return file + body;
}

}  // namespace host_audio_test
