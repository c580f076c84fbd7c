#pragma once
// Which first-play help or popup the end of a level's first drawing shows: at most one, chosen by one
// table of rows read top to bottom. The state is read from the preferences, the level and the remote
// values beforehand, so the table itself is plain data in and a choice out.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/ProfileEnums.h"
#include "board/model/BoardTypes.h"

namespace game {

struct FirstPlayState {
    GameModes mode = GameModes::ClassicMode;
    int level = 1;
    bool isBonusLevel = false;
    BoardDesign design = BoardDesign::Square;
    bool hasTeleporters = false, hasIce = false, hasCannons = false, hasEnemies = false;
    // Preferences, with the defaults used when a key is absent.
    int JoystickAB = 0;
    int SquareMazeHelpDone = -1;
    int DragDoneInGameplay = 0;
    int BonusModeHelpDone = 0;
    int JoyStickHelpDone = 0;
    std::string ingame_theme_done;
    int HexaMazeHelpDone = 0;
    int TeleporterHelpDone = 0;
    int SlipperyHelpDone = 0;
    int TrapHelpDone = 0;
    int EnemyHelpDone = 0;
    // Remote values.
    std::vector<int> themeLevels;  // abtest_ingame_theme_display_levelno_list
    int themeView = 3;             // abtest_ingame_theme_view
};

struct FirstPlayChoice {
    enum class Kind {
        None,          // nothing shown
        Help,          // the in-level tutorial `help`
        ThemeShop,     // the in-game theme shop `screen` (empty: recorded, nothing opens)
        SlipperyInfo,  // the slippery-mode information popup
    };
    Kind kind = Kind::None;
    int help = 0;
    std::string screen;
    // Preference writes that go with the choice.
    bool resetSquareMazeHelp = false;  // "SquareMazeHelpDone" = 0
    bool markSlipperyHelp = false;     // "SlipperyHelpDone" = 1
    std::string ingameThemeDone;       // the new "ingame_theme_done" when it changes, else empty
    // The in-level display's video powers were asked with this value (none when not asked).
    int videoPowersAsked = -1;  // -1 not asked, 0 false, 1 true
    int row = 0;                // the table row that decided, for tests and logs
};

// Reads the preferences and remote values the table needs.
FirstPlayState ReadFirstPlayState(GameModes mode, int level, bool isBonusLevel, BoardDesign design,
                                  bool hasTeleporters, bool hasIce, bool hasCannons, bool hasEnemies);

// The choice. `resetWatchVideoPowers` is the in-level display's reset of its video powers, which the
// table asks at its middle row; its answer true ends the choice.
FirstPlayChoice ChooseFirstPlayHelp(const FirstPlayState& state,
                                    const std::function<bool(bool)>& resetWatchVideoPowers);

// The in-game theme shop's offer at a level start. Solo modes only, at a listed level not offered
// before; an offer records the level even when the variant opens no screen, and ends the help chain.
struct ThemeShopOffer {
    std::string screen;           // "CustomizeShopInGame", "CustomizeShopInGame_Brenlow" or empty
    std::string ingameThemeDone;  // the new "ingame_theme_done"
};
std::optional<ThemeShopOffer> OfferInGameThemeShop(GameModes mode, int level, const std::vector<int>& levels,
                                                   const std::string& ingameThemeDone, int themeView);

// Level numbers of the stored "ingame_theme_done" text (each followed by a comma); an empty or damaged
// text gives what can be read of it.
std::vector<int> ParseThemeDoneLevels(const std::string& text);
// The stored text with the level appended.
std::string AppendThemeDoneLevel(const std::string& text, int level);

// Writes the preference changes of a choice.
void StoreFirstPlayChoice(const FirstPlayChoice& choice);

}  // namespace game
