// The countdown label: "Time : N", N the seconds left as a whole number.
#pragma once

#include <string>

namespace game {

// N is the value rounded to 7 significant digits and then to no decimals, halves away from
// zero at both steps. Zero shows unsigned; a negative N puts its '-' before the whole text.
std::string countdownText(float secondsLeft);

}  // namespace game
