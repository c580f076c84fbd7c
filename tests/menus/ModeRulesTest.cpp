// What a single-player mode button leads to, from the player's progress alone.

#include <gtest/gtest.h>

#include "menus/main/ModeRules.h"

namespace game::testing {
namespace {

// The comparison is strict: with unlock level 5, classic 5 is locked and 6 is open. An unlock
// level of 0 leaves the modes open from classic 1.
TEST(ModeRulesTest, OtherModesOpenOnlyOnceTheUnlockLevelIsPassed) {
    struct Case {
        int unlockLevel, lastClassic;
        bool locked;
    };
    for (const Case c : {Case{5, 1, true}, Case{5, 5, true}, Case{5, 6, false}, Case{5, 200, false},
                         Case{8, 8, true}, Case{8, 9, false}, Case{0, 1, false}}) {
        EXPECT_EQ(ModeRules::IsOtherModesLocked(c.unlockLevel, c.lastClassic), c.locked)
            << "unlock " << c.unlockLevel << ", classic " << c.lastClassic;
    }
}

// The rows fix the order of the checks: the lock first, then the missing pack, and only then the
// choice between first play and episode. Trap mode at classic 5 with level 101 of 100 meets both
// of the first two conditions and must come out as Locked.
TEST(ModeRulesTest, DecisionTable) {
    struct Case {
        const char* what;
        GameModes mode;
        // lastMode is the highest unlocked level in the mode itself and total the number
        // installed, so 200 of 200 can still be played and 201 of 200 is a missing pack. In the
        // classic rows lastClassic and lastMode are equal.
        int lastClassic, lastMode, total, key;
        bool episodes;
        ModeRoute route;
    };
    // First play needs both a key of 0 and no progress: classic at level 1 with key 0 gives
    // FirstPlay, while key 1, or level 7 with key 0, gives Episode. With episodes off, the result
    // is FirstPlay even at level 30 with key 1.
    const Case cases[] = {
        {"enemy while classic sits on the unlock level", GameModes::EnemyMode, 5, 1, 100, 0, true,
         ModeRoute::Locked},
        {"slippery locked", GameModes::SlipperyMode, 3, 1, 100, 0, true, ModeRoute::Locked},
        {"trap locked even when its own pack is missing", GameModes::TrapMode, 5, 101, 100, 1, true,
         ModeRoute::Locked},
        {"enemy opens at classic 6", GameModes::EnemyMode, 6, 1, 100, 0, true, ModeRoute::FirstPlay},
        {"enemy next level not installed", GameModes::EnemyMode, 6, 101, 100, 1, true,
         ModeRoute::PackMissing},
        {"classic next level not installed", GameModes::ClassicMode, 201, 201, 200, 1, true,
         ModeRoute::PackMissing},
        {"the last installed level is still playable", GameModes::ClassicMode, 200, 200, 200, 1, true,
         ModeRoute::Episode},
        {"classic first play", GameModes::ClassicMode, 1, 1, 200, 0, true, ModeRoute::FirstPlay},
        {"classic second visit", GameModes::ClassicMode, 1, 1, 200, 1, true, ModeRoute::Episode},
        {"classic with levels behind it", GameModes::ClassicMode, 7, 7, 200, 0, true, ModeRoute::Episode},
        {"hard is never lock-checked", GameModes::HardMode, 1, 1, 100, 0, true, ModeRoute::FirstPlay},
        {"hard again at classic 1", GameModes::HardMode, 1, 1, 100, 1, true, ModeRoute::Episode},
        {"creator build goes onto the board", GameModes::ClassicMode, 30, 30, 200, 1, false,
         ModeRoute::FirstPlay},
        {"creator build keeps the lock", GameModes::EnemyMode, 5, 4, 100, 1, false, ModeRoute::Locked},
        {"creator build keeps the pack check", GameModes::SlipperyMode, 9, 150, 100, 1, false,
         ModeRoute::PackMissing},
    };
    for (const Case& c : cases) {
        ModeState state;
        state.mode = c.mode;
        // Fixed at 5 for all rows, so classic 6 is the lowest value that opens the locked modes.
        state.modeUnlockLevel = 5;
        state.lastUnlockClassic = c.lastClassic;
        state.lastUnlockMode = c.lastMode;
        state.totalLevelsInMode = c.total;
        state.firstPlayKey = c.key;
        state.episodeAvailable = c.episodes;
        EXPECT_EQ(ModeRules::Decide(state), c.route) << c.what;
    }
}

}  // namespace
}  // namespace game::testing
