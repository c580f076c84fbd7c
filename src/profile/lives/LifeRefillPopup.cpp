/*
 * Sells lives for a rewarded video or for coins. OnEnable takes the price and the video amount
 * from the remote configuration, picks the texts for some or no lives and subscribes to the count
 * and ad events. Both sales end alike: the room left is measured, the popup closes, the controller
 * adds the lives and a thanks screen is told how many really fitted. A count that becomes full in
 * any other way closes the popup too, if it is on top.
 */
#include "profile/lives/LifeRefillPopup.h"

#include <algorithm>
#include <string>

#include "ads/AdMobController.h"
#include "ads/WatchMoreVideosPopup.h"
#include "base/ScreenNames.h"
#include "base/localisation/LocalizationExtention.h"
#include "engine/core/objects/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Text.h"
#include "frame/stack/ButtonPress.h"
#include "frame/stack/InputController.h"
#include "frame/stack/StackManager.h"
#include "profile/UserProfile.h"
#include "profile/lives/LifeController.h"
#include "profile/remoteconfig/RemoteConfig.h"

namespace game {

namespace {

constexpr const char* kScreenName = screen_names::kLifeRefillPopup;

// Without a controller this reads as no lives, so the popup shows its out-of-lives layout.
int LivesNow() {
    LifeController* controller = LifeController::instance();
    return controller ? controller->livesCount() : 0;
}

int RoomForLives() {
    LifeController* controller = LifeController::instance();
    return controller ? controller->maxLivesCount() - controller->livesCount() : 0;
}

bool VideoReady() {
    const AdMobController* ads = AdMobController::instance();
    return ads && ads->IsAdAvailable();
}

}  // namespace

// The names registered here are the ones given to PressButton and Invoke below; a handler renamed
// in one place only would no longer be found.
void LifeRefillPopup::Awake() {
    RegisterMethod("OnVideoButton", &LifeRefillPopup::OnVideoButton);
    RegisterMethod("OnCoinButton", &LifeRefillPopup::OnCoinButton);
    RegisterMethod("OnCloseButton", &LifeRefillPopup::OnCloseButton);
    RegisterMethod("FinishVideoRefill", &LifeRefillPopup::FinishVideoRefill);
}

void LifeRefillPopup::OnEnable() {
    const RemoteConfigData defaults;
    // With no RemoteConfig instance the defaults built into RemoteConfigData apply. The local
    // object has to outlive the reference, which may be bound to it.
    const RemoteConfigData& values =
        RemoteConfig::instance() ? RemoteConfig::instance()->remoteConfigData : defaults;
    videoRefillAmount = values.Energy_refill_Video_Value;
    coinPrice = values.energy_refill_coin;

    const int lives = LivesNow();
    const bool haveLives = lives > 0;
    if (titleText)
        LocalizationExtention::setTextWithID(*titleText, haveLives ? "txtneedenergy" : "txt_outenergy");
    if (haveLives && youHaveText) {
        LocalizationExtention::setFormattedTextWithID(*youHaveText, "txtyouHave",
                                                      TextFormation("###", std::to_string(lives)));
    }
    if (haveLivesGroup) haveLivesGroup->SetActive(haveLives);
    if (noLivesGroup) noLivesGroup->SetActive(!haveLives);
    if (priceText) priceText->text = std::to_string(coinPrice);

    count_ = LifeController::OnLifeCountUpdatedEvent.Subscribe(
        [this](int count, bool isFull) { OnCountUpdated(count, isFull); });
    videoDone_ = AdMobController::OnAdVideoCompleted.Subscribe(
        [this](AdPlacement placement) { OnVideoCompleted(placement); });
    // A failed video gives nothing; listening keeps the pair of ad events together, as every screen
    // that sells for a video does.
    videoFailed_ = AdMobController::OnAdVideoFailed.Subscribe([](AdPlacement) {});

    // Without a video to offer, coins are the only way to buy, so the video button goes and the
    // coin button moves to its place for a single choice.
    if (!VideoReady()) {
        if (videoButton) videoButton->SetActive(false);
        if (coinButton) {
            if (auto* rect = coinButton->GetComponent<engine::RectTransform>())
                rect->SetAnchoredPosition({0, -250});
        }
    }
}

void LifeRefillPopup::OnDisable() {
    count_.Reset();
    videoDone_.Reset();
    videoFailed_.Reset();
}

// With another screen on top the popup stays open, since Close would do nothing then.
void LifeRefillPopup::OnCountUpdated(int /*count*/, bool isFull) {
    StackManager* stack = StackManager::Instance();
    if (isFull && stack && stack->PeekScreenName() == kScreenName) Close();
}

void LifeRefillPopup::OnVideoButtonPressed() {
    PressButton(*this, "OnVideoButton");
}
void LifeRefillPopup::OnCoinButtonPressed() {
    PressButton(*this, "OnCoinButton");
}
void LifeRefillPopup::OnCloseButtonPressed() {
    PressButton(*this, "OnCloseButton", ButtonSound::Close);
}

// A lost connection is reported before a missing video, as the first would usually explain the
// second. Without a profile the connection is not checked.
void LifeRefillPopup::OnVideoButton() {
    StackManager* stack = StackManager::Instance();
    const UserProfile* profile = UserProfile::Instance();
    if (profile && !profile->isInternetAvailable()) {
        if (stack) stack->SpawnUIScreen(screen_names::kConnectionLostPopup);
        return;
    }
    if (!VideoReady()) {
        WatchMoreVideosPopup::Open(AdPlacement::NotDefine);
        return;
    }
    InputController::Instance().DisableInputForDelay(2.0f);
    // VideoReady has just found the controller, so the pointer is not null here.
    AdMobController::instance()->ShowRewardedVideo(AdPlacement::NotDefine);
}

void LifeRefillPopup::OnVideoCompleted(AdPlacement placement) {
    // The event reaches every subscriber, so only the placement this popup passes to
    // ShowRewardedVideo counts as its own video.
    if (placement != AdPlacement::NotDefine) return;
    InputController::Instance().DisableInputForDelay(2.0f);
    Invoke("FinishVideoRefill", 0.5f);
}

// The room has to be read before the refill changes it. With 3 lives of 5 and a video worth 3,
// room is 2, the controller stops at 5 and the thanks screen gets 2; read afterwards, room would
// be 0. Closing first means that the full-count event no longer has this popup to close.
void LifeRefillPopup::FinishVideoRefill() {
    const int room = RoomForLives();
    Close();
    if (LifeController* controller = LifeController::instance())
        controller->OnLifeRefilled(videoRefillAmount, false);
    OpenThanks(std::min(videoRefillAmount, room));
}

void LifeRefillPopup::OnCoinButton() {
    UserProfile* profile = UserProfile::Instance();
    if (!profile || profile->GetTotalCoin() < coinPrice) return;
    // The coins are taken before any life is given, so a refused payment leaves both the lives and
    // the popup as they were.
    if (!profile->UpdateTotalCoin(-coinPrice, CoinType::spentCoins, false)) return;
    const int room = RoomForLives();
    Close();
    const int amount = RemoteConfigData().energy_refill_Value;
    if (LifeController* controller = LifeController::instance()) controller->OnLifeRefilled(amount, false);
    OpenThanks(std::min(amount, room));
}

void LifeRefillPopup::OnCloseButton() {
    Close();
}

// Back is sent only while this popup is the top screen. A repeated call, such as one from the
// count event after a sale, therefore does not close the screen beneath.
void LifeRefillPopup::Close() {
    StackManager* stack = StackManager::Instance();
    if (stack && stack->PeekScreenName() == kScreenName) stack->OnBackButtonPressed(true);
}

void LifeRefillPopup::OpenThanks(int added) {
    // Set before the screen is spawned, so that the number is in place when it opens.
    ThanksForLifeValue = added;
    if (StackManager* stack = StackManager::Instance()) stack->SpawnUIScreen(screen_names::kThanksForLife);
}

}  // namespace game
