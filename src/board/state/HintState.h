#pragma once
// The hints of the current level: the first-play help on show, the hint power's walk and the combo's
// chained hints. The board spends and ends them; the HUD asks for them and starts the combo's chain.

namespace game {

struct HintState {
    bool isHelpAvailable = false;  // a first-play help is on show
    int HelpNumber = 0;
    bool hintPowerInUse = false;
    bool showenInitialHint = false;
    int ComboHintCountRemaining = 0;
    int hintWalksStarted = 0;  // hint walks begun on this board, spent or chained
    // The next hint was paid for with a power; only such a hint gives the power back when it finds no way.
    bool hintPowerSpentForNextHint = false;

    // The combo power chains `count` hints after the one it starts.
    void ChainComboHints(int count) { ComboHintCountRemaining = count; }
};

}  // namespace game
