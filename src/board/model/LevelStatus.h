#pragma once
// How an attempt at a level stands, and what failed it: read by the HUD, the popups, the online mode and
// the editor, which need nothing else of the board.

namespace game {

enum class LevelStatus { NotDefined = 0, Failed = 1, Completed = 2 };
enum class LevelFailedType { Enemy = 0, Trap = 1, Timer = 2, None = 3 };

}  // namespace game
