// What a scene draws and plays: mesh renderers, the light, the camera, sound and particles.
#pragma once

#include "host/components/audio_channel.hpp"
#include "host/components/camera.hpp"
#include "host/components/light.hpp"
#include "host/components/mesh_renderer.hpp"
#include "host/components/particle_emitter.hpp"
