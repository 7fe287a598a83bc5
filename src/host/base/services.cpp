/*
 * Provides the engine's log, random numbers and key tracking. Log lines go into a bounded store
 * and on to stderr and a listener. Both Random::range() overloads draw from next(), so after a
 * reseed the order of calls decides what each one gets. Keyboard::beginFrame() empties the press
 * and release sets but not the held keys, so it must run before a frame's key events.
 */
#include "ballgame/engine/base/services.hpp"

#include <algorithm>
#include <iostream>

namespace host {

void Log::keep(std::string_view line) {
    // The oldest line makes room, so count() sees no more than the latest kKeptLines.
    if (lines_.size() == kKeptLines) lines_.pop_front();
    lines_.emplace_back(line);
}

void Log::debug(std::string_view line) {
    keep(line);
    if (echo_) std::cerr << line << '\n';
    if (listener) listener(line, false);
}

void Log::error(std::string_view line) {
    keep(line);
    std::cerr << "error: " << line << '\n';
    if (listener) listener(line, true);
}

size_t Log::count(std::string_view line) const {
    return static_cast<size_t>(std::count(lines_.begin(), lines_.end(), line));
}

namespace {
uint64_t splitmix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
}  // namespace

void Random::reseed(uint64_t seed) {
    state_[0] = splitmix(seed);
    state_[1] = splitmix(seed);
}

uint32_t Random::next() {
    // xoroshiro128+
    const uint64_t s0 = state_[0];
    uint64_t s1 = state_[1];
    const uint64_t result = s0 + s1;
    s1 ^= s0;
    state_[0] = ((s0 << 24) | (s0 >> 40)) ^ s1 ^ (s1 << 16);
    state_[1] = (s1 << 37) | (s1 >> 27);
    return static_cast<uint32_t>(result >> 32);
}

float Random::range(float lo, float hi) {
    // 24 random bits over 2^24 - 1 reach both ends exactly.
    const float u = static_cast<float>(next() >> 8) / 16777215.0f;
    const float v = lo + (hi - lo) * u;
    // Returns hi itself, as lo + (hi - lo) may round to a neighbour.
    return u >= 1.0f ? hi : v;
}

int32_t Random::range(int32_t lo, int32_t hi) {
    if (hi <= lo) return lo;
    // hi is excluded: range(0, 6) has span 6 and limit 4294967292, so the top four draws are
    // redrawn.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo);
    // Rejection keeps every value equally likely.
    const uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
    uint64_t x;
    do {
        x = next();
    } while (x >= limit);
    return static_cast<int32_t>(lo + static_cast<int64_t>(x % span));
}

void Keyboard::beginFrame() {
    down_.clear();
    up_.clear();
}

void Keyboard::press(const std::string& key) {
    // A repeated press of a held key inserts nothing, so down_ holds fresh presses.
    if (held_.insert(key).second) down_.insert(key);
}

void Keyboard::release(const std::string& key) {
    if (held_.erase(key)) up_.insert(key);
}

}  // namespace host
