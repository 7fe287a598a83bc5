/*
 * The out-of-line destructor gives AudioDevice's vtable a single home.
 */
#include "host/audio/audio_device.hpp"

namespace host::audio {

AudioDevice::~AudioDevice() = default;

}  // namespace host::audio
