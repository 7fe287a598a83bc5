/*
 * Decodes one code point at a time, judging the lead byte, gathering continuation bytes and then
 * checking the value. Each step consumes at least one byte, even on bad input, so loops over a
 * text end.
 */
#include "host/render/utf8.hpp"

#include <cstdint>

namespace host::render {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Length of the sequence a lead byte starts, or 0 for a byte that cannot lead.
int sequenceLength(uint8_t lead) {
    if (lead < 0x80) return 1;
    // 0xC0 and 0xC1 are left out since they could only start overlong forms, and lead bytes above
    // 0xF4 would pass U+10FFFF.
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

}  // namespace

std::u32string decodeUtf8(std::string_view text) {
    std::u32string out;
    // Each code point takes at least one byte, so this is enough room.
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) out.push_back(nextCodepoint(text, i));
    return out;
}

char32_t nextCodepoint(std::string_view text, size_t& i) {
    const auto lead = static_cast<uint8_t>(text[i]);
    const int length = sequenceLength(lead);
    if (length == 0) {
        ++i;
        return kReplacement;
    }
    if (length == 1) {
        ++i;
        return lead;
    }
    // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4. E2 82 AC
    // starts as 2, becomes 0x82 and ends as 0x20AC.
    char32_t cp = lead & (0x7F >> length);
    int taken = 1;
    for (; taken < length && i + taken < text.size(); ++taken) {
        const auto byte = static_cast<uint8_t>(text[i + taken]);
        if ((byte & 0xC0) != 0x80) break;
        cp = (cp << 6) | (byte & 0x3F);
    }
    const bool complete = taken == length;
    // Two-byte forms need no test here because their lead bytes start at 0xC2, which already gives
    // 0x80 or more.
    const bool overlong = (length == 3 && cp < 0x800) || (length == 4 && cp < 0x10000);
    const bool invalid = cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF);
    // A broken sequence resumes at the byte that broke it.
    i += static_cast<size_t>(taken);
    return complete && !overlong && !invalid ? cp : kReplacement;
}

}  // namespace host::render
