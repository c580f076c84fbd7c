/*
 * Holds the constant table of sizes, row names and flags that sets the four screens apart, with
 * the lookup into it and the sum that turns a number of games into pages.
 */
#include "menus/moregames/MoreGamesVariant.h"

namespace game {

namespace {

// Must stay above the table: objects in one source file are initialised in order, and the table
// copies these lists.
const std::vector<std::string> kThreeRows{"TopPart", "BottomPart", "BottomPart1"};
const std::vector<std::string> kFourRows{"TopPart", "BottomPart", "BottomPart1", "BottomPart2"};

// Rows must follow the order of MoreGamesKind, because Of uses the kind as an index. Values are
// matched to the struct's fields by position.
const MoreGamesVariant kVariants[] = {
    {MoreGamesKind::MainMenu,
     "MoreGamesMainMenu",
     "MoreGamesMainMenu",
     kThreeRows,
     4,
     {"TopPart"},
     8,
     610,
     450,
     1130,
     450,
     300,
     30,
     false,
     false,
     MoreGamesDots::Always,
     ButtonSound::Close},
    {MoreGamesKind::Offline,
     "MoreGamesMainMenu1",
     "MoreGamesOfflineFinal",
     kFourRows,
     4,
     {"TopPart", "TopPart1", "TopPart2"},
     5,
     610,
     640,
     800,
     550,
     550,
     30,
     true,
     false,
     MoreGamesDots::Always,
     ButtonSound::Close},
    {MoreGamesKind::Windows,
     "MoreGamesMainMenu_Windows",
     "MoreGamesMainMenu_Windows",
     kThreeRows,
     4,
     {"Toppart", "Toppart1", "Toppart2", "Toppart3"},
     6,
     610,
     450,
     720,
     616,
     616,
     75,
     false,
     true,
     MoreGamesDots::OnlyMany,
     ButtonSound::Tap},
    {MoreGamesKind::OfflineWindows,
     "MoreGamesMainMenuOfflineWindows",
     "MoreGamesOfflineFinal_Windows",
     kFourRows,
     4,
     {"TopPart", "TopPart1", "TopPart2"},
     6,
     610,
     640,
     1000,
     500,
     500,
     75,
     true,
     true,
     MoreGamesDots::HideContainers,
     ButtonSound::Tap},
};

}  // namespace

const MoreGamesVariant& MoreGamesVariant::Of(MoreGamesKind kind) {
    return kVariants[static_cast<int>(kind)];
}

// Rounds up: with 12 slots, 12 games give 23 / 12 = 1 page and 13 give 24 / 12 = 2. The test also
// prevents a division by zero.
int MoreGamesVariant::PagesFor(int games, int slots) {
    if (games <= 0 || slots <= 0) return 0;
    return (games + slots - 1) / slots;
}

}  // namespace game
