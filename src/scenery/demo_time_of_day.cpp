/*
 * One factor f, between 0 and 1, drives both light and pitch; onBegin stores the values that
 * belong to f = 1.
 */
#include "scenery/demo_time_of_day.hpp"

#include <cmath>

#include "ballgame/engine/scene/engine.hpp"

namespace game {

void DemoTimeOfDay::onBegin() {
    if (!lightSource) {
        setEnabled(false);
        return;
    }
    // The host reports angles in [0, 360): scenes are authored for that.
    const host::Vec3 euler = entity().eulerAngles();
    maxAngle = euler.x;
    yAngle = euler.y;
    maxIntensity = lightSource->intensity;
}

void DemoTimeOfDay::onTick() {
    const float t = static_cast<float>(host().time().gameTime);
    const float a = (t / cycleDuration) * 3.1415927f;
    // With cycleDuration 10, t = 0 gives f = 1, t = 5 gives cos(pi) and so f = 0, and t = 10 is
    // back at 1.
    const float f = std::cos(a + a) * 0.5f + 0.5f;
    if (host::Light* light = lightSource.get()) light->intensity = f * maxIntensity;
    entity().setEulerAngles(host::Vec3(minAngle + f * (maxAngle - minAngle), yAngle, 0));
    host().device().requestEnvironmentRefresh();
}

}  // namespace game
