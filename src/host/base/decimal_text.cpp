#include "host/base/decimal_text.hpp"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

namespace host {

namespace {

bool numberChar(char c) {
    return (c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-';
}

// The C library's reader, shown only the characters a number of this form can have: it never
// sees a hex prefix, a space or an "inf" it would otherwise take.
template <class T, class Read>
DecimalRead readWith(const char* first, const char* last, T& out, Read read) {
    const char* body = first != last && *first == '-' ? first + 1 : first;
    if (body == last || !((*body >= '0' && *body <= '9') || *body == '.'))
        return {first, std::errc::invalid_argument};
    const char* stop = body;
    while (stop != last && numberChar(*stop)) ++stop;
    const size_t size = static_cast<size_t>(stop - first);
    char small[128];
    std::string large;
    char* text = small;
    if (size < sizeof small) {
        std::memcpy(small, first, size);
        small[size] = '\0';
    } else {
        large.assign(first, stop);
        text = large.data();
    }
    char* end = nullptr;
    errno = 0;
    const T value = read(text, &end);
    if (end == text) return {first, std::errc::invalid_argument};
    const char* after = first + (end - text);
    if (errno == ERANGE) return {after, std::errc::result_out_of_range};
    out = value;
    return {after, std::errc()};
}

}  // namespace

DecimalRead readDecimal(const char* first, const char* last, double& out) {
    return readWith(first, last, out, [](const char* s, char** e) { return std::strtod(s, e); });
}

DecimalRead readDecimal(const char* first, const char* last, float& out) {
    return readWith(first, last, out, [](const char* s, char** e) { return std::strtof(s, e); });
}

}  // namespace host
