#include "hud/ComboPowerOffer.h"

namespace game {

ComboOfferDecision DecideComboOffer(const ComboOfferInputs& in) {
    ComboOfferDecision out;
    if (!in.creatorBuild) {
        out.available =
            in.usedThisRun < in.countCap && in.capLevel <= in.totalCompleted + 1 && in.abFlag != 0;
        if (in.bonusLevel) {
            out.available = false;
        } else if (out.available) {
            out.shown = true;
            if (in.classicLevelOne) {
                // The first level keeps the player's attention on the board; the offer only waits there.
            } else if (!in.helpDone && in.forhelp) {
                out.look = ComboLook::FirstTime;
                out.startHelp = true;
            } else {
                out.look = in.freeDone ? ComboLook::EveryTime : ComboLook::FirstTime;
            }
        }
    }
    // With the offer above it, the hint button moves up to make room in landscape.
    out.hintButtonLandscape = out.available ? engine::Vector2{-25, 280} : engine::Vector2{-25, 120};
    return out;
}

}  // namespace game
