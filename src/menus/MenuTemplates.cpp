#include "menus/MenuTemplates.h"

#include "menus/MainMenu.h"
#include "menus/episode/EpisodeScreen.h"
#include "menus/modes/ModePopupTemplates.h"
#include "menus/modes/ModeSelectionTemplate.h"
#include "menus/moregames/MoreGamesTemplate.h"
#include "menus/standins/StandInScreen.h"
#include "rewards/daily/DailyRewardPopup.h"

namespace game {

void MenuTemplates::Register() {
    MainMenu::RegisterTemplate();
    ModeSelectionTemplate::Register();
    ModePopupTemplates::Register();
    EpisodeScreen::RegisterTemplate();
    DailyRewardPopup::RegisterTemplate();
    MoreGamesTemplate::Register();
    StandInScreen::RegisterMissing();
}

}  // namespace game
