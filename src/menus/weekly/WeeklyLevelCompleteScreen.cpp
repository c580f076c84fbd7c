/*
 * Runs the screen shown over the board after a won weekly day: it pays the day's coins, rebuilds
 * the puzzle picture, flies the coins to the counter and offers a second payment for a video.
 * OnEnable subscribes to the ad and orientation events and OnDisable drops them, so they reach the
 * screen only while it is enabled. Button presses go through PressButton to methods registered by
 * name in Awake. isThroughButton tells OnDisable whether a handler has taken over closing the
 * board; if not, OnDisable arranges it.
 */
#include "menus/weekly/WeeklyLevelCompleteScreen.h"

#include <memory>
#include <string>

#include "ads/AdMobController.h"
#include "ads/WatchMoreVideosPopup.h"
#include "base/ScreenNames.h"
#include "base/localisation/LocalizationExtention.h"
#include "base/localisation/TextFormation.h"
#include "board/scene/Gameplay.h"
#include "engine/core/Log.h"
#include "engine/core/objects/GameObject.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "frame/orientation/OrientationDetector.h"
#include "frame/sound/UIAudioController.h"
#include "frame/stack/ButtonPress.h"
#include "frame/stack/InputController.h"
#include "frame/stack/StackManager.h"
#include "hud/levelend/CoinFlight.h"
#include "hud/levelend/LevelEndSounds.h"
#include "menus/weekly/AssetbundleManager.h"
#include "menus/weekly/WeeklyChallengeDownloadHandler.h"
#include "profile/UserProfile.h"
#include "services/Analytics.h"
#include "services/FirebaseController.h"
#include "weekly/HexaPictureBoard.h"
#include "weekly/WeeklySchedule.h"

namespace game {

namespace {

using engine::GameObject;

// Started on the stack, because the screen that asks for it is just being disabled. After the
// frame it checks that the board still exists and is on top, so a screen opened in the meantime is
// not closed in its place.
engine::Routine CloseBoardScreen(engine::Handle<GameObject> boardScreen) {
    co_await engine::NextFrame{};
    StackManager* stack = StackManager::Instance();
    if (stack && boardScreen && stack->PeekScreen() == boardScreen.get()) stack->OnBackButtonPressed(true);
}

void Show(const engine::Handle<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void SetText(const engine::Handle<engine::Text>& text, const std::string& value) {
    if (text) text->text = value;
}

}  // namespace

std::string WeeklyLevelCompleteScreen::RewardText(int value, bool makeDouble) {
    return "X " + std::to_string(makeDouble ? value * 2 : value);
}

// The flags are one part per day, joined by "_", with "1" for a won day. "1_1_1_1_1_1_1" with a
// last played day of 7 is a complete week. "1_1_1" stops after its third part with three wins and
// is not, and neither is an empty string.
bool WeeklyLevelCompleteScreen::ShowsWeekComplete(const std::string& playedFlags,
                                                  int lastPlayedWeeklyPuzzle) {
    int won = 0;
    std::size_t start = 0;
    for (int day = 0; day < WeeklySchedule::kDays; ++day) {
        const std::size_t end = playedFlags.find('_', start);
        // The last part has no "_" after it, so the rest of the string is taken. Parts must equal
        // "1" exactly; text after the seventh part is not counted.
        if (playedFlags.substr(start, end == std::string::npos ? std::string::npos : end - start) == "1")
            ++won;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return won >= WeeklySchedule::kDays && lastPlayedWeeklyPuzzle >= 7;
}

// These strings have to match the ones given to PressButton and Invoke below, since the methods
// are found by name. Renaming one means changing both places.
void WeeklyLevelCompleteScreen::Awake() {
    RegisterMethod("OnVideoButton", &WeeklyLevelCompleteScreen::OnVideoButton);
    RegisterMethod("OnNoThanksButton", &WeeklyLevelCompleteScreen::OnNoThanksButton);
    RegisterMethod("onOkBtn", &WeeklyLevelCompleteScreen::onOkBtn);
    RegisterMethod("OnClaimBox", &WeeklyLevelCompleteScreen::OnClaimBox);
    RegisterMethod("OnVideoAdCompleted", &WeeklyLevelCompleteScreen::OnVideoAdCompleted);
}

void WeeklyLevelCompleteScreen::OnEnable() {
    // Closing the board from here goes home, which for a weekly level is the weekly screen.
    if (Gameplay* gameplay = Gameplay::Instance()) gameplay->outcome.LeaveForHome();
    // Opened over the board: the stack's top is the board until this screen is pushed.
    if (const StackManager* stack = StackManager::Instance();
        stack && stack->PeekScreenName() == screen_names::kGameplay)
        boardScreen_ = engine::Handle<GameObject>(stack->PeekScreen());
    videoDone_ = AdMobController::OnAdVideoCompleted.Subscribe(
        [this](AdPlacement placement) { AdMobAds_OnAdVideoCompleted(placement); });
    videoFailed_ = AdMobController::OnAdVideoFailed.Subscribe(
        [this](AdPlacement placement) { AdMobAds_OnAdVideoFailed(placement); });
    orientation_ = OrientationDetector::OnOrientationChanged.Subscribe(
        [this](engine::ScreenOrientation orientation) { OnOrientationChanged(orientation); });
    // The event reports later turns, so the present orientation has to be applied once by hand.
    OnOrientationChanged(OrientationDetector::Instance().currentOrientation);

    UserProfile* profile = UserProfile::Instance();
    // Read before giveRewardData pays. The coin flights count up from this old balance to the
    // total they read after the payment, so the order of read, pay and fly matters.
    if (profile) shownBalance_ = profile->GetTotalCoin();
    const std::string day = std::to_string(profile ? profile->weeklyPuzzleSelectedDay : 1);
    // Both layouts are filled whichever one is showing, so a turn of the device only has to switch
    // the containers.
    for (const engine::Handle<GameObject>* panel : {&wellDone_P, &wellDone_L}) {
        GameObject* caption = *panel ? (*panel)->FindChild("dayCaption") : nullptr;
        if (auto* text = caption ? caption->GetComponent<engine::Text>() : nullptr)
            LocalizationExtention::setFormattedTextWithID(*text, "txtWeeklyDayWon",
                                                          TextFormation("###", day));
    }
    giveRewardData(RewardData(GameDataType::Coin, kDayReward), false);
    Show(goodJob_P, false);
    Show(goodJob_L, false);
    Show(wellDone_P, true);
    Show(wellDone_L, true);
    StartCoroutine("LoadHexaPuzzle", LoadHexaPuzzle(1));
    StartCoinFlights(kDayReward);
}

void WeeklyLevelCompleteScreen::OnDisable() {
    videoDone_.Reset();
    videoFailed_.Reset();
    orientation_.Reset();
    // OnNoThanksButton and OnClaimBox set the flag and pop the board themselves, so there is
    // nothing left to close for them.
    if (isThroughButton) return;
    // The back key or the OK button closed only this screen; the board below goes with it, a frame
    // later, outside the stack's own closing and never while the game shuts down.
    isThroughButton = true;
    if (StackManager* stack = StackManager::Instance(); stack && boardScreen_)
        stack->StartCoroutine(CloseBoardScreen(boardScreen_));
}

void WeeklyLevelCompleteScreen::OnOrientationChanged(engine::ScreenOrientation currentOrientation) {
    // LandscapeLeft alone selects the landscape layout and other values select portrait, so one
    // container is shown at a time.
    const bool landscape = currentOrientation == engine::ScreenOrientation::LandscapeLeft;
    Show(landscapeContainer, landscape);
    Show(potraitContainer, !landscape);
}

void WeeklyLevelCompleteScreen::giveRewardData(const RewardData& rewardData, bool makeDouble) {
    if (rewardData.RewardType != GameDataType::Coin) return;
    // A won day pays once: the hand-over from the board leaves the day's reward due, and the first
    // opening takes it. A screen shown again for the same day only shows the amount.
    const bool due = makeDouble || engine::Prefs::GetInt(WeeklySchedule::kRewardDueKey, 0) != 0;
    if (due) {
        // The key is cleared before the coins are added, and only by the day's own payment. The
        // doubled payment does not depend on the key; doubled_ keeps that one from repeating.
        if (!makeDouble) engine::Prefs::DeleteKey(WeeklySchedule::kRewardDueKey);
        if (UserProfile* profile = UserProfile::Instance())
            (void)profile->UpdateTotalCoin(rewardData.Value, CoinType::freeCoins, false);
    } else {
        engine::Log::Info("weekly level complete: the day's reward was paid already");
    }
    // The doubled text shows both payments together, while this call adds the single value: for a
    // value of 10 it pays 10 more and shows "X 20".
    const std::string text = RewardText(rewardData.Value, makeDouble);
    SetText(rewadTxt_P, text);
    SetText(rewadTxt_L, text);
}

engine::Routine WeeklyLevelCompleteScreen::LoadHexaPuzzle(int /*levelNo*/) {
    co_await engine::WaitForEndOfFrame{};
    if (!board) co_return;
    // A puzzlePath set on the screen goes before the handler's path. If the puzzle does not load,
    // the coroutine ends here and the picture, fade day and callback are left unset.
    std::string path = puzzlePath;
    if (path.empty())
        if (const WeeklyChallengeDownloadHandler* handler = WeeklyChallengeDownloadHandler::Instance())
            path = handler->xmlPath;
    if (!board->LoadPuzzle(path)) co_return;
    // Without a picture the board keeps the background it already has, and the grid is still
    // built.
    if (auto picture = AssetbundleManager::LoadSpriteFromWeekly())
        board->selectedImageBg = std::move(picture);
    UserProfile* profile = UserProfile::Instance();
    board->fadeDay = profile ? profile->weeklyPuzzleSelectedDay : 0;
    // The board keeps this callback, so it holds a handle and not `this`: a fade that ends after
    // the screen is gone finds the handle empty and does nothing.
    engine::Handle<WeeklyLevelCompleteScreen> self(this);
    board->onFadeEnded = [self](engine::Image& image, bool portrait) {
        if (self) self->OnPieceFaded(image, portrait);
    };
    if (board->hasGrid) board->GenerateGroupAndGrid(board->currRow, board->currCol);
}

// The first piece whose fade ends gets the layout's sparkle.
void WeeklyLevelCompleteScreen::OnPieceFaded(engine::Image& image, bool portrait) {
    const engine::Handle<GameObject>& layout = portrait ? potraitContainer : landscapeContainer;
    GameObject* particle =
        layout ? layout->FindChild("WellDoneContainer/img_board_bg/highlight-particle") : nullptr;
    // The particle's own active state records that a piece has already claimed it, separately for
    // the two layouts. It is moved into position before it is switched on.
    if (!particle || particle->activeSelf()) return;
    particle->transform().SetPosition(image.gameObject().transform().position());
    particle->SetActive(true);
}

// One flight per layout, both counting to the same total, so the counter is right whichever way
// the device is turned.
void WeeklyLevelCompleteScreen::StartCoinFlights(int coins) {
    StartCoroutine(CoinCollectingAnimation(coins, coinCollectFrom_P, coinCollectTarget_P, coinBalance_P));
    StartCoroutine(CoinCollectingAnimation(coins, coinCollectFrom_L, coinCollectTarget_L, coinBalance_L));
}

engine::Routine WeeklyLevelCompleteScreen::CoinCollectingAnimation(int /*coinsToAdd*/,
                                                                   engine::Handle<GameObject> from_ImgIcon,
                                                                   engine::Handle<GameObject> target_ImgCoin,
                                                                   engine::Handle<engine::Text> counter) {
    // Copied at the start, because shownBalance_ is changed when a flight ends. If the reward had
    // been paid on an earlier opening, both ends are equal and the counter stands still while the
    // coins fly.
    const int before = shownBalance_;
    UserProfile* profile = UserProfile::Instance();
    const int after = profile ? profile->GetTotalCoin() : before;
    SetText(counter, std::to_string(before));
    CoinFlightOptions flight;
    // Each coin that lands counts its share of the reward into the counter; the last one shows the balance.
    auto landed = std::make_shared<int>(0);
    // The count is shared through a pointer so that copies of the callback add to the same number.
    // Going from 100 to 125 with 5 coins, the second one shows 100 + 25 * 2 / 5 = 110 and the
    // fifth exactly 125. Multiplying before dividing keeps whole-number rounding from adding up.
    flight.onArrival = [counter, before, after, landed, copies = flight.copies] {
        ++*landed;
        SetText(counter, std::to_string(before + (after - before) * *landed / copies));
        if (UIAudioController::Exists())
            UIAudioController::Instance().OnPlayAudioOneShot(levelend_sounds::CoinCollect());
    };
    co_await FlyCoins(from_ImgIcon, from_ImgIcon, target_ImgCoin, flight);
    shownBalance_ = after;
}

// ---- buttons

void WeeklyLevelCompleteScreen::OnPlayWithVideoButtonPressed() {
    PressButton(*this, "OnVideoButton");
}

void WeeklyLevelCompleteScreen::OnNoThanksButtonPressed() {
    PressButton(*this, "OnNoThanksButton", ButtonSound::Tap, 1);
}

void WeeklyLevelCompleteScreen::OnBackBtnPressed() {
    PressButton(*this, "onOkBtn");
}

void WeeklyLevelCompleteScreen::OnClaimBoxBtnPressed() {
    PressButton(*this, "OnClaimBox");
}

// This screen lies on top of the board, so a count of 1 closes it alone and 2 takes the board as
// well. Without a stack the loop does not run.
void WeeklyLevelCompleteScreen::PopScreens(int count) {
    StackManager* stack = StackManager::Instance();
    for (int i = 0; stack && i < count; ++i) stack->OnBackButtonPressed(true);
}

void WeeklyLevelCompleteScreen::onOkBtn() {
    // isThroughButton is left as it is here, so the OnDisable that follows sees to the board
    // itself.
    PopScreens(1);
}

bool WeeklyLevelCompleteScreen::WeekIsWon() {
    // The defaults describe a week with nothing won, so missing preferences read as an unfinished
    // week.
    return ShowsWeekComplete(engine::Prefs::GetString("TotalWeeklyPuzzlePlayed", "0_0_0_0_0_0_0"),
                             engine::Prefs::GetInt("LastPlayedWeeklyPuzzle", 0));
}

void WeeklyLevelCompleteScreen::OnNoThanksButton() {
    if (!WeekIsWon()) {
        Show(wellDone_P, false);
        Show(wellDone_L, false);
        Show(goodJob_P, false);
        Show(goodJob_L, false);
        // Has to be set before the pops: closing the screen runs OnDisable, which would otherwise
        // start a second closing of the board.
        isThroughButton = true;
        PopScreens(2);
        return;
    }
    // A won week stays on this screen and swaps panels; it is left later through the gift box, the
    // OK button or the back key.
    ShowWeekComplete();
}

void WeeklyLevelCompleteScreen::ShowWeekComplete() {
    Show(wellDone_P, false);
    Show(wellDone_L, false);
    Show(goodJob_P, true);
    Show(goodJob_L, true);
    ShowWholePicture();
}

// The doubled reward takes the no-thanks button away; for a won week the OK button and the back key
// then lead to the whole picture and its gift first, which would otherwise be lost.
bool WeeklyLevelCompleteScreen::OnBackButton() {
    // True lets the closing go on and false keeps the screen open. ShowWeekComplete hides the
    // well-done panel, so the next press finds it inactive and gets through. The portrait panel
    // can speak for both layouts because the two are switched together.
    if (!wellDone_P || !wellDone_P->activeSelf() || !WeekIsWon()) return true;
    ShowWeekComplete();
    return false;
}

void WeeklyLevelCompleteScreen::ShowWholePicture() {
    const std::shared_ptr<engine::Sprite> picture = AssetbundleManager::LoadSpriteFromWeekly();
    // With no picture the photo objects keep the image they have; the panel itself is already
    // showing by then.
    if (!picture) return;
    for (const engine::Handle<GameObject>* panel : {&goodJob_P, &goodJob_L}) {
        GameObject* photo = *panel ? (*panel)->FindChild("img_Photo") : nullptr;
        if (auto* image = photo ? photo->GetComponent<engine::Image>() : nullptr) image->sprite = picture;
    }
}

void WeeklyLevelCompleteScreen::OnClaimBox() {
    isThroughButton = true;
    // Both screens are popped before the gift popup is opened. The other way round, the popup
    // would be on top and be closed first.
    PopScreens(2);
    if (StackManager* stack = StackManager::Instance())
        stack->SpawnUIScreen(screen_names::kGiftBarRewardPopup);
}

// ---- the doubled reward

void WeeklyLevelCompleteScreen::OnVideoButton() {
    UserProfile* profile = UserProfile::Instance();
    StackManager* stack = StackManager::Instance();
    AdMobController* ads = AdMobController::instance();
    // A missing profile is handled like a missing connection, since the connection test is asked
    // through it.
    if (!profile || !profile->isInternetAvailable(false)) {
        if (stack) stack->SpawnUIScreen(screen_names::kConnectionLostPopup, false, true);
    } else if (!ads || !ads->IsAdAvailable()) {
        WatchMoreVideosPopup::Open(AdPlacement::WeeklyLevelCompleteReward);
    } else {
        // Input is switched off before the video starts, so both endings have to deal with it: the
        // failed callback enables it again, and the completed one hands over to
        // DisableInputForDelay.
        InputController::Instance().DisableInput(false);
        ads->ShowRewardedVideo(AdPlacement::WeeklyLevelCompleteReward);
    }
}

void WeeklyLevelCompleteScreen::AdMobAds_OnAdVideoCompleted(AdPlacement placement) {
    // The event carries the placement because other screens show videos too; a video watched for
    // another offer must not pay here.
    if (placement != AdPlacement::WeeklyLevelCompleteReward) return;
    FirebaseController::analytics->LogWatchVideoOtherLocationEvent("weeklylevelcompletepopup");
    InputController::Instance().DisableInputForDelay(2);
    // The payment follows 0.2 seconds later through the name registered in Awake, not inside the
    // ad callback.
    Invoke("OnVideoAdCompleted", 0.2f);
}

void WeeklyLevelCompleteScreen::AdMobAds_OnAdVideoFailed(AdPlacement placement) {
    engine::Log::Error("AdMobAds_OnAdVideoFailed Callled : " + std::to_string(static_cast<int>(placement)));
    InputController::Instance().EnableInput(true);
}

void WeeklyLevelCompleteScreen::OnVideoAdCompleted() {
    // The offer goes with its first payment; a second report of the same video pays nothing.
    if (doubled_) return;
    doubled_ = true;
    UserProfile* profile = UserProfile::Instance();
    // Read afresh, since a first flight still under way has not stored its end value yet. It must
    // again come before the payment, so that the counter runs from the balance with one reward to
    // the balance with two.
    if (profile) shownBalance_ = profile->GetTotalCoin();
    const std::string day = std::to_string(profile ? profile->weeklyPuzzleSelectedDay : 1);
    for (const engine::Handle<GameObject>* panel : {&wellDone_P, &wellDone_L}) {
        GameObject* caption = *panel ? (*panel)->FindChild("dayCaption") : nullptr;
        if (auto* text = caption ? caption->GetComponent<engine::Text>() : nullptr)
            LocalizationExtention::setFormattedTextWithID(*text, "txtWeeklyDayWon",
                                                          TextFormation("###", day));
    }
    // `true` pays without asking for the reward-due key, which the first opening has normally used
    // up by now.
    giveRewardData(RewardData(GameDataType::Coin, kDayReward), true);
    StartCoinFlights(kDayReward);
    // Hidden in both layouts, so the offer does not come back when the device is turned.
    Show(doubleRewardButton_P, false);
    Show(doubleRewardButton_L, false);
    Show(thanksbtn_p, false);
    Show(thanksbtn_l, false);
}

}  // namespace game
