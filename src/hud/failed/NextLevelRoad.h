#pragma once
// Where the level-end popups of a lost level lead on: the next level when its file is installed, the
// more-levels notice when it is not, and the outcome of a rescue video by mode.

#include "base/ProfileEnums.h"

namespace game::next_level_road {

// The level after the current one can be loaded (or the creator build, which loads anything).
bool NextLevelInstalled();
// The next level's pack is asked for, the overlay goes and the more-levels notice opens.
void NextLevelMissing();

// The skip the level-failed and rescue popups share: the unlock it earns, then the next level selected
// when it is installed (true); otherwise the more-levels notice and false, and the popup stays.
bool SelectNextLevelForSkip();

// What a finished rescue video gives: the level won in classic and hard, more time in enemy mode, and
// the level going on from where it stopped in every other mode.
enum class RescueOutcome { CompleteLevel, AddTime, ContinueLevel };
RescueOutcome RescueOutcomeFor(GameModes mode);

}  // namespace game::next_level_road
