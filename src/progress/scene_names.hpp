// The scene names that the progress and menu scripts load by themselves; every other scene is
// named by the scene author (a field or a button's bound argument).
#pragma once

namespace game::scenes {

inline constexpr const char* kMenu = "Menu";
inline constexpr const char* kLevelSelect = "Main";
inline constexpr const char* kFirstLevel = "Level 1";
inline constexpr const char* kSecondLevel = "Level 2";

}  // namespace game::scenes
