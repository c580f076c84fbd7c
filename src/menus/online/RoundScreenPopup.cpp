#include "menus/online/RoundScreenPopup.h"

#include <string>

#include "base/localisation/LocalizationExtention.h"
#include "board/scene/Gameplay.h"
#include "engine/core/Log.h"
#include "engine/ui/widgets/Text.h"
#include "frame/stack/InputController.h"
#include "frame/stack/StackManager.h"
#include "profile/UserProfile.h"
#include "profile/remoteconfig/RemoteConfigValues.h"

namespace game {

int RoundScreenPopup::RoundToAnnounce(int meRound, int otherRound, int rounds, int currentRoundNo) {
    if (meRound == -1 && otherRound == -1) return 1;
    return rounds - currentRoundNo + 1;
}

int RoundScreenPopup::MatchResult(int playerCount, int otherPlayerCount, int meTotal, int otherTotal,
                                  bool otherTimesKnown) {
    if (playerCount != otherPlayerCount) return playerCount > otherPlayerCount ? 1 : -1;
    if (!otherTimesKnown || meTotal == otherTotal) return 0;
    return meTotal < otherTotal ? 1 : -1;
}

void RoundScreenPopup::OnEnable() {
    isButtonClicked = false;
    TimeValue = RemoteConfigValues().multiplayer_RushTime;
    int meRound = -1, otherRound = -1;
    if (const Gameplay* board = Gameplay::Instance()) {
        meRound = board->opponent.meCurrentRoundN;
        otherRound = board->opponent.OtherCurrentRoundN;
    }
    const UserProfile* profile = UserProfile::Instance();
    LevelNo = RoundToAnnounce(meRound, otherRound, RemoteConfigValues().multiplayer_NoOfRound,
                              profile ? profile->currentRoundNo : 1);
    if (Level_No_Current) Level_No_Current->text = std::to_string(LevelNo);
    if (Level_No_Next) Level_No_Next->text = std::to_string(LevelNo + 1);
    StartCoroutine("Opening", Opening());
}

engine::Routine RoundScreenPopup::Opening() {
    co_await engine::WaitForSeconds{0.1f};
    const Gameplay* board = Gameplay::Instance();
    const bool noRound = !board || (board->opponent.meCurrentRoundN == -1 && board->opponent.OtherCurrentRoundN == -1);
    if (noRound) {
        if (LeagName_text) LeagName_text->text = LocalizationExtention::GetTextFromID("txtLevelCaps");
        if (bluContent) bluContent->SetActive(false);
        co_await engine::WaitForSeconds{2.0f};
        co_await Exit();
        co_return;
    }
    if (LeagName_text) LeagName_text->text = LocalizationExtention::GetTextFromID("txt_nextLevel");
    if (txt_yougot) txt_yougot->text = LocalizationExtention::GetTextFromID(YouGotIt || isShowTimer ? "txtYouGotIt" : "txtYouMissedIt");
    co_await engine::WaitForSeconds{1.0f};
    co_await engine::WaitForSeconds{2.0f};
    co_await Exit();
}

engine::Routine RoundScreenPopup::Exit() {
    co_await engine::WaitForSeconds{1.0f};
    isButtonClicked = true;
    engine::Log::Info("round popup closes on round " + std::to_string(LevelNo));
    if (StackManager* stack = StackManager::Instance()) stack->CloseScreen(gameObject());
    InputController::Instance().EnableInput(true);
}

}  // namespace game
