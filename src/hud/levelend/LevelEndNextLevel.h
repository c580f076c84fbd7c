#pragma once
// What the screens that lead on from a won level share: the next-level inputs read from the profile and
// the board, the level loaded on the same board, the pack download with its coming-soon notice, and a
// wait that gives up rather than hold input for good.

#include "engine/core/Routine.h"
#include "engine/core/objects/Component.h"
#include "hud/levelend/LevelCompleteRules.h"

namespace game {

class LevelEndNextLevel {
public:
    LevelEndNextLevel() = delete;

    static NextLevelInputs GatherInputs();
    // Selects the chosen level and loads it on the board. False when there is no board to load it on.
    static bool LoadOnBoard(const NextLevelChoice& choice);
    // Asks for the pack that holds `level` without the downloading popup and shows the coming-soon notice.
    static void DownloadAndNotify(int level);
    // Runs the profile's review-reward check on `owner`, waiting at most `limit` real seconds for it.
    static engine::Routine WaitForReviewCheck(engine::Component& owner, float limit);
};

}  // namespace game
