// Rigid body and colliders of an entity, over the host's physics world.
#pragma once

#include "host/components/collector.hpp"
#include "host/components/collider.hpp"
#include "host/components/physics_body.hpp"
