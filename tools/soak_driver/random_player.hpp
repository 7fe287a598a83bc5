// A player who does anything at any moment: moves the joystick, jumps, taps keys and buttons
// (and names that are no button), and makes the frame step anything from a microsecond to ten
// seconds.
#pragma once

#include <cstdint>
#include <random>

namespace host {
class Host;
}

namespace soak {

class RandomPlayer {
  public:
    explicit RandomPlayer(uint64_t seed) : random_(seed) {}

    // Queues this frame's input and returns its step in seconds.
    float play(host::Host& game);

  private:
    bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(random_) < p; }
    float between(float lo, float hi) {
        return std::uniform_real_distribution<float>(lo, hi)(random_);
    }
    void clickAnyButton(host::Host& game);

    std::mt19937_64 random_;
};

}  // namespace soak
