// The scene names that the progress and menu scripts load by themselves; every other scene is
// named by the scene author (a field or a button's bound argument).
#pragma once

#include <string>

namespace game::scenes {

inline constexpr const char* kMenu = "Menu";
inline constexpr const char* kLevelSelect = "Main";
inline constexpr const char* kFirstLevel = "Level 1";
inline constexpr const char* kSecondLevel = "Level 2";

inline std::string levelName(int n) {
    return "Level " + std::to_string(n);
}

// How many levels there are: the scenes "Level 1", "Level 2", ... up to the first number with
// no scene. Read from the scene files found at start-up, so a new level is only a new file.
template <class HasScene>
int levelCount(const HasScene& hasScene) {
    int n = 0;
    while (hasScene(levelName(n + 1))) ++n;
    return n;
}

}  // namespace game::scenes
