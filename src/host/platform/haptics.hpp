// Short rumbles on the first game controller, or else the first SDL haptic device.
#pragma once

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
