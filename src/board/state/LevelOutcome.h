#pragma once
// How the current attempt at a level ends: its status and the hazard or clock that failed it, the
// rescue and the gift, the offers made along the way and what the last completion saved. The board
// records it; the level-end popups, the countdowns and the pause menu read it and report their choices
// through the calls below.

#include "board/model/LevelStatus.h"

namespace game {

class LevelOutcome {
public:
    LevelOutcome(LevelStatus status, LevelFailedType failedType)
        : CurruntLevelStatus(status), CurruntLevelFailedType(failedType) {}

    LevelStatus CurruntLevelStatus;
    LevelFailedType CurruntLevelFailedType;
    bool isLevelCompleted = false;
    bool isRescueCalled = false;
    bool isHomeButtonPressed = false;
    bool isGiftAchieved = false;
    // What the last completion saved, for the level-complete popup to show: the coins it paid and the
    // gift bar before and after the level's share. The popup animates them and saves nothing.
    int levelCoinsPaid = 0;
    float giftBarBefore = 0;
    float giftBarAfter = 0;
    int extraTimerCall = 0;  // watch-video alerts offered in this attempt
    int rescueCall = 0;      // rescue offers in this play of the level; the second one costs more
    // Computer's result against the player: 1 won, -1 lost, 0 tie; until the match says, a tie.
    int aiMatchResult = 0;

    // The next level or a replay takes over from the completed one.
    void LeaveCompletion() { isLevelCompleted = false; }
    // The player left for the menus from a popup over the board.
    void LeaveForHome() { isHomeButtonPressed = true; }
    void SetRescueCalled(bool called) { isRescueCalled = called; }
    void SetGiftAchieved(bool achieved) { isGiftAchieved = achieved; }
    // Returns how many rescues this play of the level has now offered.
    int CountRescueOffer() { return ++rescueCall; }
    void CountExtraTimeOffer() { ++extraTimerCall; }
    // A new level starts with no offers made.
    void ForgetOffers() {
        extraTimerCall = 0;
        rescueCall = 0;
    }
};

}  // namespace game
