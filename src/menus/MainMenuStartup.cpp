// The main menu's start-up popups: the social-login offer and the day's reward, each offered at most
// once a run a few seconds after the menu first shows, and the data-erasure notice.

#include <algorithm>
#include <sstream>
#include <string>

#include "base/Constants.h"
#include "base/ScreenNames.h"
#include "engine/core/Log.h"
#include "engine/core/objects/GameObject.h"
#include "engine/storage/Prefs.h"
#include "frame/stack/StackManager.h"
#include "menus/MainMenu.h"
#include "profile/remoteconfig/RemoteConfig.h"
#include "rewards/daily/DailyRewardManager.h"
#include "services/social/FacebookManager.h"
#include "services/consent/GDPRController.h"

namespace game {

namespace {

// This name and the next serve two purposes: they are the entries kept in PopUpShowInSessionList
// and the screen names given to SpawnUIScreen. The notice's name is used only to open it.
constexpr char kLoginPopup[] = "LoginToFacebookPopup";
constexpr char kDailyRewardPopup[] = "DailyRewardPopup";
constexpr char kDeleteNotice[] = "PersonalizeDeleteNotice";

// Pieces are not trimmed: "5,11" gives "5" and "11", but "5, 11" gives " 11", which matches no
// session number.
std::vector<std::string> SplitAtCommas(const std::string& text) {
    std::vector<std::string> parts;
    std::stringstream in(text);
    for (std::string part; std::getline(in, part, ',');) parts.push_back(part);
    return parts;
}

}  // namespace

bool MainMenu::IsTopScreen() const {
    const StackManager* stack = StackManager::Instance();
    return stack && stack->PeekScreenName() == gameObject().name();
}

// A list that was never created counts as nothing offered yet.
bool MainMenu::WasOffered(const std::string& popup) const {
    return PopUpShowInSessionList && std::find(PopUpShowInSessionList->begin(), PopUpShowInSessionList->end(),
                                               popup) != PopUpShowInSessionList->end();
}

// The login offer goes first; the reward gets its turn only in a pass where no login popup is
// scheduled.
void MainMenu::CheckForOtherPopups() {
    if (!PopUpShowInSessionList) PopUpShowInSessionList.emplace();
    const int sessions = engine::Prefs::GetInt("currentSessionCount", 0);
    const FacebookManager* social = FacebookManager::Instance();
    const bool loggedIn = social && social->IsUserLoggedIn();
    if (!WasOffered(kLoginPopup) && sessions >= 1 && !loggedIn && Constants::IsFacebookAvailable) {
        const RemoteConfig* config = RemoteConfig::instance();
        // Without a remote config the offer falls on sessions 5 and 11.
        const std::string frequency = config ? config->remoteConfigData.app_lauch_fb_freq : "5,11";
        // The offer counts as made for this run whether or not it shows.
        PopUpShowInSessionList->push_back(kLoginPopup);
        const auto parts = SplitAtCommas(frequency);
        if (std::find(parts.begin(), parts.end(), std::to_string(sessions)) != parts.end()) {
            Invoke("CallFBLoginPopup", 1.0f);
            return;
        }
        // The second pass goes on to the reward. It cannot recurse again, because the login name
        // is already in the list.
        CheckForOtherPopups();
        return;
    }
    const bool rewardWaiting = DailyRewardManager::Instance().isDailyRewardAvailable;
    engine::Log::Info("MainMenu: start-up offers in session " + std::to_string(sessions) +
                      (rewardWaiting ? ", a daily reward waiting" : ", no daily reward waiting"));
    if (!WasOffered(kDailyRewardPopup) && sessions >= 2 && rewardWaiting)
        Invoke("CallDailyRewardScreen", 1.0f);
}

// The player may have opened another screen during the one-second delay, so the menu's place is
// checked again. A true answer also means the stack exists.
void MainMenu::CallFBLoginPopup() {
    if (!IsTopScreen()) return;
    StackManager::Instance()->SpawnUIScreen(kLoginPopup, false, true);
}

// The reward is recorded only here, once it really opens, so a call dropped because the menu was
// covered leaves it open to a later check.
void MainMenu::CallDailyRewardScreen() {
    if (Constants::isCreator || !IsTopScreen()) return;
    if (!PopUpShowInSessionList) PopUpShowInSessionList.emplace();
    PopUpShowInSessionList->push_back(kDailyRewardPopup);
    StackManager::Instance()->SpawnUIScreen(kDailyRewardPopup, false, true);
}

// This notice is not recorded in the session list, so each call schedules it while a request is in
// process.
void MainMenu::CheckForDelete() {
    if (GDPRController::IsDeleteRequestInProcess()) Invoke("SpawnPersonaizeAlert", 0.5f);
}

void MainMenu::SpawnPersonaizeAlert() {
    if (StackManager* stack = StackManager::Instance()) stack->SpawnUIScreen(kDeleteNotice, false, true);
}

}  // namespace game
