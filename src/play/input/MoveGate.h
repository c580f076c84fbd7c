#pragma once
// Whether the board may take a gesture or a move now, and what the tutorial helps let through.

namespace game {

struct MoveGateState {
    bool levelloaded = false;
    bool canInput = false;
    bool isLevelCompleted = false;
    bool isRescueCalled = false;
    bool isTouchBoard = false;
    bool statusNotDefined = true;
    bool onEndCell = false;
    bool isBonusLevel = false;
    bool hitInProgress = false;
};

// A move: input open, the attempt running and not being ended by a hit, the board free, and the token
// off the end cell unless the level is a bonus round.
inline bool MoveAccepted(const MoveGateState& s) {
    return s.canInput && !s.isLevelCompleted && !s.isRescueCalled && s.isTouchBoard && s.statusNotDefined &&
           !s.hitInProgress && (!s.onEndCell || s.isBonusLevel);
}

// A press or drag also waits for the level-start intro.
inline bool PressAccepted(const MoveGateState& s) {
    return s.levelloaded && MoveAccepted(s);
}

// Helps 1, 10 and 13 leave the board free; the square-maze help 9 once its first step is stored.
inline bool DragAllowedByHelp(bool isHelpAvailable, int helpNumber, int squareMazeHelpDone) {
    if (!isHelpAvailable) return true;
    if (helpNumber == 1 || helpNumber == 10 || helpNumber == 13) return true;
    return helpNumber == 9 && squareMazeHelpDone != -1;
}

}  // namespace game
