/*
 * Runs the popup shown before the first round, between rounds and after the last one, as a chain
 * of coroutines that wait on each other. OnEnable copies the round outcome and works out LevelNo,
 * then Opening picks the texts and leads on, through a rush countdown in some cases, to
 * NextRoundStep. There LevelNo decides: below the round count the popup exits to the next round,
 * otherwise LastRoundStep and ResultStep settle the match and hand the result to the match
 * controller. The otherRoundTimes copy and the two totals are shared by the last two steps.
 */
#include "menus/online/RoundScreenPopup.h"

#include <numeric>
#include <string>

#include "base/localisation/LocalizationExtention.h"
#include "board/scene/Gameplay.h"
#include "engine/core/Log.h"
#include "engine/tween/Ease.h"
#include "engine/ui/RectTransform.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/widgets/Text.h"
#include "frame/stack/InputController.h"
#include "frame/stack/StackManager.h"
#include "online/GameController.h"
#include "online/GamePlayContoller.h"
#include "online/sound/MatchSounds.h"
#include "profile/UserProfile.h"
#include "profile/remoteconfig/RemoteConfigValues.h"

namespace game {

namespace {

// A configured count of 0 or less is raised to 1, so the comparisons with LevelNo and
// OtherTimesKnown have at least one round to work with.
int Rounds() {
    return std::max(1, RemoteConfigValues().multiplayer_NoOfRound);
}

std::string Text(const char* id) {
    return LocalizationExtention::GetTextFromID(id);
}

}  // namespace

// A round number of -1 on both sides means that no round was played yet. Otherwise currentRoundNo
// counts down while the result counts up: with 3 rounds, 3 gives 1, 2 gives 2 and 1 gives 3.
int RoundScreenPopup::RoundToAnnounce(int meRound, int otherRound, int rounds, int currentRoundNo) {
    if (meRound == -1 && otherRound == -1) return 1;
    return rounds - currentRoundNo + 1;
}

// Fewer seconds win, so the time comparison runs the opposite way to the round comparison. Rounds
// of 2-1 return 1 whatever the times are; 1-1 with times 40 and 55 returns 1 if the opponent's
// times are known, and 0 if they are not.
int RoundScreenPopup::MatchResult(int playerCount, int otherPlayerCount, int meTotal, int otherTotal,
                                  bool otherTimesKnown) {
    if (playerCount != otherPlayerCount) return playerCount > otherPlayerCount ? 1 : -1;
    if (!otherTimesKnown || meTotal == otherTotal) return 0;
    return meTotal < otherTotal ? 1 : -1;
}

void RoundScreenPopup::Show(engine::GameObject* object, bool on) {
    if (object) object->SetActive(on);
}

// Resets the state of the last showing before reading the match, since the fields live as long as
// the object. The opening coroutine starts last because it branches on YouGotIt, isTimeUP,
// isShowTimer and LevelNo, which are set here.
void RoundScreenPopup::OnEnable() {
    isButtonClicked = false;
    decidedResult = -2;
    MatchSounds::Play("level_change_transition");
    TimeValue = RemoteConfigValues().multiplayer_RushTime;
    int meRound = -1, otherRound = -1;
    if (const Gameplay* board = Gameplay::Instance()) {
        meRound = board->opponent.meCurrentRoundN;
        otherRound = board->opponent.OtherCurrentRoundN;
    }
    // After a round the in-match controller left its outcome and both sides' times with the match.
    if (const GameController* match = GameController::Instance(); match && (meRound != -1 || otherRound != -1)) {
        YouGotIt = match->lastRound.won;
        isTimeUP = match->lastRound.timeUp;
        isShowTimer = false;  // no rush count between rounds: the next round's own countdown follows
        // This is a copy of the times as they stand now; the totals and OtherTimesKnown work from
        // it and not from the controller's list.
        otherRoundTimes = match->otherWordCompleteTime;
    }
    const UserProfile* profile = UserProfile::Instance();
    // Without a profile the fallback of 1 makes LevelNo equal to the round count when a round was
    // played, which leads to the last-round path.
    LevelNo = RoundToAnnounce(meRound, otherRound, Rounds(), profile ? profile->currentRoundNo : 1);
    if (Level_No_Current) Level_No_Current->text = std::to_string(LevelNo);
    if (Level_No_Next) Level_No_Next->text = std::to_string(LevelNo + 1);
    Show(RushGroup.get(), false);
    Show(TimerTopMe.get(), false);
    Show(TimerTopOther.get(), false);
    Show(txt_Red ? &txt_Red->gameObject() : nullptr, false);
    StartCoroutine("Opening", Opening());
}

// Takes one of three ways: the announcement before the first round, which exits by itself; the
// rush countdown; or a one-second pause and then NextRoundStep. RushCountdown calls NextRoundStep
// itself, so its branches must return here or the step would run twice.
engine::Routine RoundScreenPopup::Opening() {
    co_await engine::WaitForSeconds{0.1f};
    const Gameplay* board = Gameplay::Instance();
    const bool noRound = !board || (board->opponent.meCurrentRoundN == -1 && board->opponent.OtherCurrentRoundN == -1);
    if (noRound) {
        if (LeagName_text) LeagName_text->text = Text("txtLevelCaps");
        Show(bluContent.get(), false);
        if (RoundImg) RoundImg->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, 0});
        co_await engine::WaitForSeconds{2.0f};
        co_await Exit();
        co_return;
    }
    if (LeagName_text) LeagName_text->text = Text("txt_nextLevel");
    if (YouGotIt || isShowTimer) {
        if (txt_yougot) txt_yougot->text = Text("txtYouGotIt");
        // OnEnable clears isShowTimer when it reads a finished round from the match, so a won
        // round then skips the countdown.
        if (YouGotIt && isShowTimer) {
            co_await RushCountdown();
            co_return;
        }
    } else {
        Show(GreattextObj.get(), false);
        if (txt_Red) {
            txt_Red->text = Text("txt_timesUp");
            txt_Red->gameObject().SetActive(true);
        }
        if (txt_yougot) txt_yougot->text = Text("txtYouMissedIt");
        if (isTimeUP) {
            if (RushGroup)
                if (engine::GameObject* heading = RushGroup->FindChild("LeagName_text")) heading->SetActive(false);
            co_await RushCountdown();
            co_return;
        }
    }
    co_await engine::WaitForSeconds{1.0f};
    co_await NextRoundStep();
}

// Counts from TimeValue down to 0 inclusive, one second each: a value of 5 shows six numbers and
// takes six seconds, plus the pauses around it. It then swaps the round image back in and carries
// on with NextRoundStep.
engine::Routine RoundScreenPopup::RushCountdown() {
    Show(RoundImg.get(), false);
    Show(RushGroup.get(), true);
    if (TimeNoTxt) TimeNoTxt->text = std::to_string(TimeValue);
    co_await engine::WaitForSeconds{0.5f};
    for (int i = TimeValue; i >= 0; --i) {
        if (TimeNoTxt) TimeNoTxt->text = std::to_string(i);
        co_await engine::WaitForSeconds{1.0f};
    }
    co_await engine::WaitForSeconds{0.5f};
    const UserProfile* profile = UserProfile::Instance();
    if (RoundImg && profile && profile->currentRoundNo != 0) {
        RoundImg->SetActive(true);
        // The scale starts at zero so that the tween to 1 has something to grow from; OutBack
        // overshoots slightly before it settles.
        RoundImg->transform().localScale = engine::Vector3{0, 0, 1};
        engine::DOScale(RoundImg->transform(), 1.0f, 0.4f).SetEase(engine::Ease::OutBack);
    }
    Show(RushGroup.get(), false);
    co_await engine::WaitForSeconds{0.5f};
    co_await engine::WaitForSeconds{1.0f};
    co_await NextRoundStep();
}

// LevelNo is compared with the round count: with 3 rounds, 1 and 2 go on to another round while 3
// goes to the match result.
engine::Routine RoundScreenPopup::NextRoundStep() {
    if (LevelNo >= Rounds()) {
        co_await LastRoundStep();
        co_return;
    }
    const UserProfile* profile = UserProfile::Instance();
    if (profile && profile->currentRoundNo > 0) {
        MatchSounds::Play("NextLevel_Sound");
        co_await engine::WaitForSeconds{2.0f};
        co_await Exit();
    }
}

// The opponent's sum counts only when there is an entry for each round. With 3 rounds and 2
// entries the sum would be too small and make the opponent look faster.
bool RoundScreenPopup::OtherTimesKnown() const {
    return static_cast<int>(otherRoundTimes.size()) >= Rounds();
}

// The time comparison is shown only when the rounds are level. With 2-1 the totals are neither
// summed nor displayed, and ResultStep decides by rounds alone.
engine::Routine RoundScreenPopup::LastRoundStep() {
    const GamePlayContoller* controller = GamePlayContoller::Instance();
    const int mine = controller ? controller->PlayerCount : 0;
    const int theirs = controller ? controller->OtherPlayerCount() : 0;
    if (mine == theirs) {
        const GameController* match = GameController::Instance();
        meTotalTime = match ? std::accumulate(match->meWordCompleteTime.begin(), match->meWordCompleteTime.end(), 0) : 0;
        otherTotalTime = std::accumulate(otherRoundTimes.begin(), otherRoundTimes.end(), 0);
        Show(TimerTopMe.get(), true);
        Show(TimerTopOther.get(), true);
        if (bluContent) bluContent->transform().localPosition = engine::Vector3{0, -130, 0};
        Show(RoundImg.get(), false);
        // The counts are equal here, so the answer rests on the times. When the opponent's times
        // are incomplete it is 0 and the text says tied, although both sums are still counted up
        // on screen.
        const int byTime = MatchResult(mine, theirs, meTotalTime, otherTotalTime, OtherTimesKnown());
        if (byTime == -1) {
            MatchSounds::Play("levellostSound");
            Show(GreattextObj.get(), false);
            if (txt_Red) {
                txt_Red->text = Text("txtOops");
                txt_Red->gameObject().SetActive(true);
            }
            if (txt_yougot) txt_yougot->text = Text("txtOpponentFaster");
        } else if (txt_yougot) {
            txt_yougot->text = Text(byTime == 1 ? "txtYouFaster" : "txtMatchTied");
        }
        co_await engine::WaitForSeconds{0.5f};
        const int entries = match ? static_cast<int>(match->meWordCompleteTime.size()) : 0;
        for (int i = 0; i < entries; ++i) MatchSounds::Play("ScoreCountSound", 0.2f * static_cast<float>(i));
        // Both counters are started without being awaited, so they run side by side; the wait
        // below holds back the result meanwhile.
        StartCoroutine(CountUp(TimeNoMeTxt, BlinkMe, meTotalTime));
        StartCoroutine(CountUp(TimeNoOtherTxt, BlinkOther, otherTotalTime));
        co_await engine::WaitForSeconds{1.7f};
    }
    co_await ResultStep();
}

// The handles are taken by value because a coroutine keeps its own copies of such parameters
// across its waits, after the caller has moved on.
engine::Routine RoundScreenPopup::CountUp(engine::Handle<engine::Text> text, engine::Handle<engine::GameObject> blink,
                                          int total) {
    Show(blink.get(), true);
    // At most a second and a half of counting, whatever the total.
    const int step = std::max(1, total / 150);
    for (int value = 0; value < total; value += step) {
        if (text) text->text = std::to_string(value);
        co_await engine::WaitForSeconds{0.01f};
    }
    // Steps can jump over the exact total, so it is written once more at the end. A total of 1000
    // has a step of 6, the loop last shows 996, and this line shows 1000.
    if (text) text->text = std::to_string(total);
    co_await engine::WaitForSeconds{0.1f};
    Show(blink.get(), false);
}

// Decides the match from the controller's counts, read again after the wait, and from the totals
// of LastRoundStep. When the rounds differ MatchResult never looks at those totals.
engine::Routine RoundScreenPopup::ResultStep() {
    co_await engine::WaitForSeconds{1.5f};
    GamePlayContoller* controller = GamePlayContoller::Instance();
    const int mine = controller ? controller->PlayerCount : 0;
    const int theirs = controller ? controller->OtherPlayerCount() : 0;
    decidedResult = MatchResult(mine, theirs, meTotalTime, otherTotalTime, OtherTimesKnown());
    engine::Log::Info("round popup: the match ends " + std::to_string(decidedResult) + " on rounds " +
                      std::to_string(mine) + "-" + std::to_string(theirs) + ", times " + std::to_string(meTotalTime) +
                      " and " + (OtherTimesKnown() ? std::to_string(otherTotalTime) : std::string("unknown")));
    isButtonClicked = true;
    // The popup goes first, so the controller's ending finds the board on top, as after a single round.
    if (StackManager* stack = StackManager::Instance()) stack->CloseScreen(gameObject());
    InputController::Instance().EnableInput(true);
    // The result is split into two flags, won and tied: 1 passes true and false, 0 passes false
    // and true, and -1 passes false for both.
    if (controller) controller->FinishMatch(decidedResult == 1, decidedResult == 0, 0.5f);
}

// Closes the popup when there is no match result to give: before the first round and between
// rounds.
engine::Routine RoundScreenPopup::Exit() {
    co_await engine::WaitForSeconds{0.5f};
    co_await engine::WaitForSeconds{0.5f};
    isButtonClicked = true;
    engine::Log::Info("round popup closes on round " + std::to_string(LevelNo));
    // The next round's board replaces this one once the popup has gone.
    if (GamePlayContoller* controller = GamePlayContoller::Instance()) {
        const Gameplay* board = Gameplay::Instance();
        // Before the first round both numbers are -1 and there is no finished board to replace, so
        // the controller is not told.
        if (board && (board->opponent.meCurrentRoundN != -1 || board->opponent.OtherCurrentRoundN != -1))
            controller->onRoundPopupRemove();
    }
    if (StackManager* stack = StackManager::Instance()) stack->CloseScreen(gameObject());
    InputController::Instance().EnableInput(true);
}

}  // namespace game
