// The grammar of the JSON reader, walked byte by byte and told to a listener, with no tree of
// its own: the scene scan checks files with it and the scene reader builds its values from it.
#pragma once
#ifndef BALLGAME_ENGINE
#error "internal to the engine: game code includes only the headers under include/ballgame/engine/"
#elif !defined(BALLGAME_LAYER_BASE)
#error "a header of the engine's base layer: no layer below it may include it"
#endif

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "host/base/decimal_text.hpp"

namespace host {

// Follows the JSON reader's grammar byte for byte: RFC 8259, a byte order mark at the start,
// "//" and "/* */" comments between tokens, UTF-8 checked in strings, and a number out of the
// range of a double refused. Nesting lives on a stack of its own, so depth costs no recursion.
// A key given twice in one object does not stop the walk (the text is still JSON to the reader),
// but the first such key is kept for twice(): scene files refuse it.
//
// `Events` hears each value: decode() and decodeKey() say whether it wants the next string
// value's or key's text (else it is told an empty one), then key(text), string(text), null(),
// boolean(b), integer(i), whole(u) (unsigned), floating(d), open(isObject) and close(). With
// `kValues` false it is told no number's value.
template <class Events>
class JsonEvents {
  public:
    JsonEvents(std::string_view text, Events& events)
        : p_(reinterpret_cast<const unsigned char*>(text.data())),
          begin_(p_),
          end_(p_ + text.size()),
          events_(events) {}

    struct KeyTwice {
        size_t offset;  // of the second one's opening quote
        std::string key;
    };
    // The first key met a second time in the same object, once run() has walked past it.
    const std::optional<KeyTwice>& twice() const { return twice_; }

    // False on text the JSON reader refuses.
    bool run() {
        if (p_ != end_ && *p_ == 0xEF) {
            if (end_ - p_ < 3 || p_[1] != 0xBB || p_[2] != 0xBF) return false;
            p_ += 3;
        }
        std::string open;  // '{' or '[' per level
        std::string text;
    value:
        if (!space() || p_ == end_) return false;
        switch (*p_) {
            case '{':
                ++p_;
                events_.open(true);
                if (!space()) return false;
                if (p_ != end_ && *p_ == '}') {
                    ++p_;
                    events_.close();
                    goto after;
                }
                open.push_back('{');
                if (objects_ == keys_.size()) keys_.emplace_back();
                ++objects_;
                goto member;
            case '[':
                ++p_;
                events_.open(false);
                if (!space()) return false;
                if (p_ != end_ && *p_ == ']') {
                    ++p_;
                    events_.close();
                    goto after;
                }
                open.push_back('[');
                goto value;
            case '"':
                ++p_;
                text.clear();
                if (!string(events_.decode() ? &text : nullptr)) return false;
                events_.string(text);
                goto after;
            case 't':
                if (!literal("true")) return false;
                events_.boolean(true);
                goto after;
            case 'f':
                if (!literal("false")) return false;
                events_.boolean(false);
                goto after;
            case 'n':
                if (!literal("null")) return false;
                events_.null();
                goto after;
            default:
                if (!number()) return false;
                goto after;
        }
    member:
        // At a key, spaces already skipped.
        if (p_ == end_ || *p_ != '"') return false;
        {
            const unsigned char* quote = p_++;
            text.clear();
            const bool wanted = events_.decodeKey();
            if (!string(wanted ? &text : nullptr)) return false;
            if (!twice_) {
                // A key without escapes is its own bytes; only one with escapes is kept decoded.
                std::string_view key(reinterpret_cast<const char*>(quote) + 1,
                                     static_cast<size_t>(p_ - quote) - 2);
                if (key.find('\\') != std::string_view::npos) {
                    std::string decoded;
                    const unsigned char* after = p_;
                    p_ = quote + 1;
                    string(&decoded);
                    p_ = after;
                    key = escapedKeys_.emplace_back(std::move(decoded));
                }
                if (!keys_[objects_ - 1].add(key))
                    twice_ = KeyTwice{static_cast<size_t>(quote - begin_), std::string(key)};
            }
        }
        if (!space() || p_ == end_ || *p_ != ':') return false;
        ++p_;
        events_.key(text);
        goto value;
    after:
        if (!space()) return false;
        if (open.empty()) return p_ == end_;
        if (p_ == end_) return false;
        if (*p_ == ',') {
            ++p_;
            if (!space()) return false;
            if (open.back() == '{') goto member;
            goto value;
        }
        if (*p_ != (open.back() == '{' ? '}' : ']')) return false;
        ++p_;
        if (open.back() == '{') closeObject();
        open.pop_back();
        events_.close();
        goto after;
    }

  private:
    void closeObject() { keys_[--objects_].clear(); }

    // The keys of one open object, as views of text that lasts the walk: a short list looked
    // through (most objects have a handful), a hash set past that.
    class ObjectKeys {
      public:
        // False when `key` is there already.
        bool add(std::string_view key) {
            if (!many_.empty()) return many_.insert(key).second;
            for (size_t i = 0; i < used_; ++i)
                if (few_[i] == key) return false;
            if (used_ < kFew) {
                if (used_ == few_.size()) few_.emplace_back();
                few_[used_++] = key;
                return true;
            }
            many_.insert(few_.begin(), few_.begin() + static_cast<ptrdiff_t>(used_));
            return many_.insert(key).second;
        }
        void clear() {
            used_ = 0;
            // A large object's buckets would make every later clear of this level slow.
            if (!many_.empty()) many_ = {};
        }

      private:
        static constexpr size_t kFew = 16;
        std::vector<std::string_view> few_;
        size_t used_ = 0;
        std::unordered_set<std::string_view> many_;
    };

    // Skips spaces and comments; false on a comment that is not one.
    bool space() {
        for (;;) {
            while (p_ != end_ && (*p_ == ' ' || *p_ == '\t' || *p_ == '\n' || *p_ == '\r')) ++p_;
            if (p_ == end_ || *p_ != '/') return true;
            ++p_;
            if (p_ == end_) return false;
            // The reader takes a NUL in a comment for the end of its text: left to it to decide.
            if (*p_ == '/') {
                for (; p_ != end_ && *p_ != '\n' && *p_ != '\r'; ++p_)
                    if (*p_ == 0) return false;
            } else if (*p_ == '*') {
                ++p_;
                for (;;) {
                    if (p_ == end_ || *p_ == 0) return false;
                    if (*p_++ == '*' && p_ != end_ && *p_ == '/') {
                        ++p_;
                        break;
                    }
                }
            } else {
                return false;
            }
        }
    }

    bool literal(std::string_view word) {
        if (static_cast<size_t>(end_ - p_) < word.size() ||
            std::string_view(reinterpret_cast<const char*>(p_), word.size()) != word)
            return false;
        p_ += word.size();
        return true;
    }

    bool hex4(uint32_t& out) {
        if (end_ - p_ < 4) return false;
        out = 0;
        for (int i = 0; i < 4; ++i) {
            const unsigned char c = *p_++;
            uint32_t d;
            if (c >= '0' && c <= '9')
                d = c - '0';
            else if (c >= 'a' && c <= 'f')
                d = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F')
                d = c - 'A' + 10;
            else
                return false;
            out = out * 16 + d;
        }
        return true;
    }

    static void utf8(uint32_t cp, std::string& out) {
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }

    bool continuation(unsigned char lo, unsigned char hi) {
        if (p_ == end_ || *p_ < lo || *p_ > hi) return false;
        ++p_;
        return true;
    }

    // After the opening quote; `out`, when given, gets the decoded text.
    bool string(std::string* out) {
        for (;;) {
            const unsigned char* start = p_;
            while (p_ != end_ && *p_ >= 0x20 && *p_ < 0x80 && *p_ != '"' && *p_ != '\\') ++p_;
            if (out) out->append(reinterpret_cast<const char*>(start), p_ - start);
            if (p_ == end_) return false;
            const unsigned char c = *p_;
            if (c == '"') {
                ++p_;
                return true;
            }
            if (c < 0x20) return false;
            if (c == '\\') {
                ++p_;
                if (p_ == end_) return false;
                const unsigned char e = *p_++;
                char plain = 0;
                switch (e) {
                    case '"':
                    case '\\':
                    case '/':
                        plain = static_cast<char>(e);
                        break;
                    case 'b':
                        plain = '\b';
                        break;
                    case 'f':
                        plain = '\f';
                        break;
                    case 'n':
                        plain = '\n';
                        break;
                    case 'r':
                        plain = '\r';
                        break;
                    case 't':
                        plain = '\t';
                        break;
                    case 'u': {
                        uint32_t cp;
                        if (!hex4(cp)) return false;
                        if (cp >= 0xDC00 && cp <= 0xDFFF) return false;
                        if (cp >= 0xD800 && cp <= 0xDBFF) {
                            uint32_t low;
                            if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') return false;
                            p_ += 2;
                            if (!hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
                            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                        }
                        if (out) utf8(cp, *out);
                        continue;
                    }
                    default:
                        return false;
                }
                if (out) *out += plain;
                continue;
            }
            // A multi-byte UTF-8 sequence, as RFC 3629 allows them.
            const unsigned char* sequence = p_++;
            bool ok;
            if (c >= 0xC2 && c <= 0xDF)
                ok = continuation(0x80, 0xBF);
            else if (c == 0xE0)
                ok = continuation(0xA0, 0xBF) && continuation(0x80, 0xBF);
            else if ((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF)
                ok = continuation(0x80, 0xBF) && continuation(0x80, 0xBF);
            else if (c == 0xED)
                ok = continuation(0x80, 0x9F) && continuation(0x80, 0xBF);
            else if (c == 0xF0)
                ok = continuation(0x90, 0xBF) && continuation(0x80, 0xBF) &&
                     continuation(0x80, 0xBF);
            else if (c >= 0xF1 && c <= 0xF3)
                ok = continuation(0x80, 0xBF) && continuation(0x80, 0xBF) &&
                     continuation(0x80, 0xBF);
            else if (c == 0xF4)
                ok = continuation(0x80, 0x8F) && continuation(0x80, 0xBF) &&
                     continuation(0x80, 0xBF);
            else
                ok = false;
            if (!ok) return false;
            if (out) out->append(reinterpret_cast<const char*>(sequence), p_ - sequence);
        }
    }

    bool digits() {
        if (p_ == end_ || *p_ < '0' || *p_ > '9') return false;
        while (p_ != end_ && *p_ >= '0' && *p_ <= '9') ++p_;
        return true;
    }

    // A number of the grammar whose value a double can hold (an integer too large for 64 bits
    // is read as a double, as the JSON reader does; only beyond a double is it refused).
    bool number() {
        const unsigned char* start = p_;
        if (*p_ == '-') ++p_;
        if (p_ == end_) return false;
        const unsigned char* intStart = p_;
        if (*p_ == '0')
            ++p_;
        else if (!digits())
            return false;
        const ptrdiff_t intDigits = p_ - intStart;
        bool plain = true;
        bool whole = false;
        bool fraction = false;
        if (p_ != end_ && *p_ == '.') {
            ++p_;
            fraction = true;
            if (!digits()) return false;
        }
        if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
            ++p_;
            if (p_ != end_ && (*p_ == '+' || *p_ == '-')) ++p_;
            const unsigned char* expStart = p_;
            if (!digits()) return false;
            // A short exponent on a short whole part stays far inside a double's range.
            plain = p_ - expStart <= 2 && intDigits <= 200;
        } else {
            whole = !fraction;
            plain = intDigits <= 300;
        }
        const char* first = reinterpret_cast<const char*>(start);
        const char* last = reinterpret_cast<const char*>(p_);
        if constexpr (Events::kValues) {
            // As the reader does: a whole number that fits 64 bits stays whole.
            if (whole) {
                if (*start == '-') {
                    int64_t i;
                    if (std::from_chars(first, last, i).ec == std::errc()) {
                        events_.integer(i);
                        return true;
                    }
                } else {
                    uint64_t u;
                    if (std::from_chars(first, last, u).ec == std::errc()) {
                        events_.whole(u);
                        return true;
                    }
                }
            }
            double d;
            const std::errc ec = readDecimal(first, last, d).ec;
            if (ec == std::errc::result_out_of_range) {
                // Too small for a double (too large is refused below): the C library's reading.
                d = std::strtod(std::string(first, last).c_str(), nullptr);
            } else if (ec != std::errc()) {
                return false;
            }
            if (!std::isfinite(d)) return false;
            events_.floating(d);
            return true;
        }
        if (plain) return true;
        double value;
        const std::errc ec = readDecimal(first, last, value).ec;
        if (ec == std::errc()) return std::isfinite(value);
        if (ec != std::errc::result_out_of_range) return false;
        // Out of range either way: too large is refused, too small reads as zero.
        return decimalExponent(start, p_) < 0;
    }

    // The power of ten of the first significant digit of a number of the grammar.
    static long decimalExponent(const unsigned char* p, const unsigned char* end) {
        if (*p == '-') ++p;
        long lead = -1;  // position of the first nonzero digit, counted from the point
        long intDigits = 0;
        long pos = 0;
        bool fraction = false;
        for (; p != end && *p != 'e' && *p != 'E'; ++p) {
            if (*p == '.') {
                fraction = true;
                continue;
            }
            if (!fraction) ++intDigits;
            if (lead < 0 && *p != '0') lead = pos;
            ++pos;
        }
        if (lead < 0) return -1;  // zero
        long exp = 0;
        if (p != end) {
            ++p;
            bool negative = false;
            if (*p == '+' || *p == '-') negative = *p++ == '-';
            for (; p != end; ++p) {
                exp = exp * 10 + (*p - '0');
                if (exp > 100000000) break;
            }
            if (negative) exp = -exp;
        }
        return intDigits - 1 - lead + exp;
    }

    const unsigned char* p_;
    const unsigned char* begin_;
    const unsigned char* end_;
    Events& events_;
    // The keys met so far in each open object, innermost last; kept for the next object's use.
    std::vector<ObjectKeys> keys_;
    std::deque<std::string> escapedKeys_;  // decoded, for the keys that hold escapes
    size_t objects_ = 0;
    std::optional<KeyTwice> twice_;
};

}  // namespace host
