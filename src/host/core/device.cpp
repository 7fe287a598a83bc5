/*
 * Counts vibrations and notes quit requests, writing both to the trace if there is one; a
 * disallowed quit changes nothing.
 */
#include "ballgame/engine/scene/device.hpp"

#include "host/trace/trace.hpp"

namespace host {

void Device::vibrate() {
    ++vibrations_;
    if (trace_) trace_->vibrate(time_.frame);
    if (onVibrate) onVibrate();
}

void Device::quit() {
    if (!quitAllowed_) return;
    quitRequested_ = true;
    if (trace_) trace_->quit(time_.frame);
}

}  // namespace host
