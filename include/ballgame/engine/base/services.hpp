// Small services that scripts reach through the Engine: time, log, random numbers, input.
#pragma once
#ifndef BALLGAME_LAYER_BASE
#error "a header of the engine's base layer: no layer below it may include it"
#endif

#include <cstdint>
#include <deque>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace host {

struct Time {
    float frameDelta = 0;  // seconds since the previous frame
    double gameTime = 0;   // seconds since the game started, across scene loads
    float fixedStep = 0.02f;
    int64_t frame = -1;  // number of the frame being run, from 0
};

class Log {
  public:
    // Lines kept for lines() and count(): the latest ones, so a game that logs every frame for
    // hours holds no more than these.
    static constexpr size_t kKeptLines = 1000;

    // A line of the debug log: kept, written to standard error, and passed to the listener.
    void debug(std::string_view line);
    void error(std::string_view line);
    // The kept lines, oldest first.
    std::vector<std::string> lines() const { return {lines_.begin(), lines_.end()}; }
    size_t count(std::string_view line) const;
    void setEcho(bool echo) { echo_ = echo; }
    std::function<void(std::string_view line, bool isError)> listener;

  private:
    void keep(std::string_view line);
    std::deque<std::string> lines_;
    bool echo_ = true;
};

// Seedable and the same on every platform (no std distributions, whose results vary).
class Random {
  public:
    explicit Random(uint64_t seed = 1) { reseed(seed); }
    void reseed(uint64_t seed);
    uint32_t next();
    // Uniform in [lo, hi], both bounds included.
    float range(float lo, float hi);
    // Uniform in [lo, hi); lo when hi <= lo.
    int32_t range(int32_t lo, int32_t hi);

  private:
    uint64_t state_[2]{};
};

// Keys by name ("Space", "Left", "W", ...): held now, and went down or up in this frame.
class Keyboard {
  public:
    void beginFrame();
    void press(const std::string& key);
    void release(const std::string& key);
    std::vector<std::string> heldKeys() const { return {held_.begin(), held_.end()}; }
    bool held(const std::string& key) const { return held_.count(key) > 0; }
    bool wentDown(const std::string& key) const { return down_.count(key) > 0; }
    bool wentUp(const std::string& key) const { return up_.count(key) > 0; }

  private:
    std::set<std::string> held_, down_, up_;
};

}  // namespace host
