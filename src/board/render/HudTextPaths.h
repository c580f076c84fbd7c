#pragma once
// Children of the single-player HUD the board writes its texts to.

namespace game {

inline constexpr const char* kDifficultyTextPath = "TopContainer/obj_LevelParent/txt_difficultydata";
inline constexpr const char* kAccuracyTextPath = "TopContainer/txt_wm";
inline constexpr const char* kPlayerTypeTextPath = "TopContainer/txt_pt";

}  // namespace game
