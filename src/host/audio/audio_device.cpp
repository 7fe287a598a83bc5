#include "host/audio/audio_device.h"

namespace host::audio {

AudioDevice::~AudioDevice() = default;

}  // namespace host::audio
