// How a test starts a program of this build as a child: directly, or through the emulator when
// the build is cross-compiled (a foreign program cannot start by itself without binfmt).
#pragma once

#include <string>

namespace testing_support {

// The shell words that start `program`.
inline std::string programCommand(const std::string& program) {
    return BALLGAME_EMULATOR "'" + program + "'";
}

inline std::string ballgameCommand() {
    return programCommand(BALLGAME_BINARY);
}

}  // namespace testing_support
