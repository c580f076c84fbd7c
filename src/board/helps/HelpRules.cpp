/*
 * Decides whether a help may open and records in Prefs that one has ended. The swipe lessons share
 * a counter between the two later functions, so StoreHelpDone has to run before SwipeLessonGoesOn
 * is asked.
 */
#include "board/helps/HelpRules.h"

#include "engine/storage/Prefs.h"

namespace game {

std::string HelpGateRefusal(const HelpGateState& s) {
    // The order decides the reason given: with helps off in a two-player match, the answer is
    // "helps are off".
    if (!s.helpsEnabled) return "helps are off";
    if (!s.boardOnTop) return "another screen is on top";
    if (s.helpShowing) return "a help shows already";
    if (s.levelCompleted) return "the level is completed";
    if (s.twoPlayer) return "two-player match";
    return {};
}

void StoreHelpDone(int help, bool fromback) {
    using engine::Prefs;
    switch (help) {
        case 1:
            Prefs::SetInt("HintPowerHelpDone", 1);
            break;
        case 4:
            Prefs::SetInt("TeleporterHelpDone", 1);
            break;
        case 5:
            Prefs::SetInt("ComboPowerHelpDone", 1);
            break;
        case 6:
            Prefs::SetInt("SlipperyHelpDone", 1);
            break;
        case 7:
            Prefs::SetInt("TrapHelpDone", 1);
            break;
        case 8:
            Prefs::SetInt("EnemyHelpDone", 1);
            break;
        case 9:
            // Counting starts from -1, so finished steps store 0, 1, 2 and then 3, where
            // SwipeLessonGoesOn turns false. A skip stores 3 at once and ends the lesson. The
            // hexagon counter starts from 0 and reaches 3 one step sooner.
            Prefs::SetInt("SquareMazeHelpDone", fromback ? 3 : Prefs::GetInt("SquareMazeHelpDone", -1) + 1);
            break;
        case 10:
            Prefs::SetInt("HexaMazeHelpDone", fromback ? 3 : Prefs::GetInt("HexaMazeHelpDone", 0) + 1);
            break;
        case 11:
            Prefs::SetInt("BonusModeHelpDone", 1);
            break;
        case 12:
            Prefs::SetInt("JoyStickHelpDone", 1);
            break;
        default:
            break;  // 2, 3 and 13 keep no key; 14 writes its own when the player asks for it
    }
}

bool SwipeLessonGoesOn(int help) {
    using engine::Prefs;
    if (help == 9) return Prefs::GetInt("SquareMazeHelpDone", -1) <= 2;
    if (help == 10) return Prefs::GetInt("HexaMazeHelpDone", 0) < 3;
    return false;
}

}  // namespace game
