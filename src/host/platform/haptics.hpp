// Short rumbles on the first game controller, or else the first SDL haptic device.
#pragma once
#ifndef BALLGAME_ENGINE
#error "internal to the engine: game code includes only the headers under include/ballgame/engine/"
#elif !defined(BALLGAME_LAYER_PLATFORM)
#error "a header of the engine's platform layer: no layer below it may include it"
#endif

#include <memory>

namespace host::platform {

class Haptics {
  public:
    Haptics();
    ~Haptics();
    Haptics(const Haptics&) = delete;
    Haptics& operator=(const Haptics&) = delete;

    // False when nothing can rumble (no device, a device without rumble, a bad duration).
    bool vibrate(int ms);

  private:
    struct Devices;
    std::unique_ptr<Devices> devices_;
};

}  // namespace host::platform
