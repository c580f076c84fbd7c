#pragma once
// Whether a level offers the combo power (a paid run of hints for coins), and how the offer looks. A
// plain rule over the run's counters, the remote values and the level, so it can be read as a table.

#include "engine/core/Math.h"

namespace game {

struct ComboOfferInputs {
    bool creatorBuild = false;
    int usedThisRun = 0;     // combo powers taken since the app started
    int countCap = 3;        // rewardvideo_power_counts
    int capLevel = 9;        // power_combo_cap_level: the first level that may offer it
    int totalCompleted = 0;  // levels completed so far
    int abFlag = 1;          // abtest_watchvideo_gameplay_reward; 0 turns the offer off
    bool bonusLevel = false;
    bool classicLevelOne = false;
    bool helpDone = false;  // the combo-power help was finished once
    bool freeDone = false;  // the free first combo power was taken
    bool forhelp = false;   // the level start leaves room for the combo-power help
};

enum class ComboLook { Unchanged, FirstTime, EveryTime };

struct ComboOfferDecision {
    bool available = false;  // isVideoPowersAvailable
    bool shown = false;
    ComboLook look = ComboLook::Unchanged;
    bool startHelp = false;  // the combo-power help starts now; the level start skips its other popups
    engine::Vector2 hintButtonLandscape;  // where the hint button sits in landscape
};

ComboOfferDecision DecideComboOffer(const ComboOfferInputs& in);

}  // namespace game
