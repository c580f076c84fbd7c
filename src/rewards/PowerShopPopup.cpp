/*
 * Fills the pack rows from the shop text and carries each tap through to a payout. The public
 * press methods hand a registered method name to PressButton, and the real work happens in the
 * method of that name. A coin tap spends the price and pays the pack straight away, while a video
 * tap waits for the completion event, which schedules OnVideoReward. Both paths use the packs that
 * FillRows parsed into PowerArrayValue, so nothing can be paid before the rows are filled.
 */
#include "rewards/PowerShopPopup.h"

#include <string>

#include "ads/AdMobController.h"
#include "base/localisation/LocalizationExtention.h"
#include "engine/core/objects/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "frame/stack/ButtonPress.h"
#include "frame/stack/InputController.h"
#include "frame/stack/StackManager.h"
#include "profile/UserProfile.h"
#include "profile/remoteconfig/RemoteConfig.h"
#include "rewards/RewardedVideoAsk.h"
#include "rewards/shop/ShopBoardView.h"
#include "services/FirebaseController.h"

namespace game {

namespace {

using engine::GameObject;

// Without a RemoteConfig instance the built-in default text is used, so the shop still has text to
// parse.
std::string ShopText() {
    if (const RemoteConfig* config = RemoteConfig::instance())
        return config->remoteConfigData.HintPower_Coin_ShopValue;
    return HintShopPacks::kDefault;
}

}  // namespace

void PowerShopPopup::Awake() {
    // Invoke and PressButton refer to these methods by string, so a renamed method must change
    // here and at its callers together.
    RegisterMethod("FillRows", &PowerShopPopup::FillRows);
    RegisterMethod("OnFreeVideoButton", &PowerShopPopup::OnFreeVideoButton);
    RegisterMethod("OnCoinButton", &PowerShopPopup::OnCoinButton);
    RegisterMethod("OnCloseButton", &PowerShopPopup::OnCloseButton);
    RegisterMethod("OnVideoReward", &PowerShopPopup::OnVideoReward);
}

void PowerShopPopup::OnEnable() {
    videoCompleted_ =
        AdMobController::OnAdVideoCompleted.Subscribe([this](AdPlacement p) { OnAdVideoCompleted(p); });
    // A failed video leaves the shop as it was.
    videoFailed_ = AdMobController::OnAdVideoFailed.Subscribe([](AdPlacement) {});
    // A moment later, so the opener has set the kind sold.
    Invoke("FillRows", kFillDelay);
}

void PowerShopPopup::OnDisable() {
    videoCompleted_.Reset();
    videoFailed_.Reset();
    // Pay sets this flag only when a board is present, so closing without a purchase plays no
    // effect.
    if (!powercountupdated) return;
    if (ShopBoardView* board = ShopBoardView::Current()) board->ShowUpdatePowerCountParticle();
}

// PowerArrayValue is replaced first and the rows are then matched to it by index, row 0 showing
// pack 0. Missing rows, icons or labels are skipped one by one, so a partly built template still
// fills the rest.
void PowerShopPopup::FillRows() {
    PowerArrayValue = HintShopPacks::Parse(ShopText());
    if (tiltle_text) LocalizationExtention::setTextWithID(*tiltle_text, "txtMazeHintPowerName");
    if (desc_text) LocalizationExtention::setTextWithID(*desc_text, "txtMazeHintPowerDes");
    const bool hints = thisPowerDataType == GameDataType::HintPower;
    for (std::size_t i = 0; i < powerObjects.size(); ++i) {
        GameObject* row = powerObjects[i].get();
        if (!row) continue;
        if (GameObject* icon = row->FindChild("img_bg/img_power")) {
            if (auto* image = icon->GetComponent<engine::Image>()) {
                const std::size_t look = hints ? 0 : 1;
                if (look < power_img.size()) image->sprite = power_img[look];
                // The hint picture is forced to 100 by 100, while the other picture takes the size
                // of its own sprite.
                if (hints) {
                    engine::EnsureRectTransform(*icon).SetSizeDelta({100, 100});
                } else {
                    image->SetNativeSize();
                }
            }
        }
        // Rows beyond the packs offered stay hidden.
        row->SetActive(i < PowerArrayValue.size());
        // Must stand before the indexing below: with two packs, rows 2 and 3 have just been hidden
        // and have no entry to read.
        if (i >= PowerArrayValue.size()) continue;
        const HintShopPack& pack = PowerArrayValue[i];
        if (GameObject* value = row->FindChild("btn/value")) {
            if (auto* text = value->GetComponent<engine::Text>())
                LocalizationExtention::setText(*text, pack.pricePart);
        }
        if (GameObject* desc = row->FindChild("desc")) {
            if (auto* text = desc->GetComponent<engine::Text>())
                LocalizationExtention::setFormattedTextWithID(
                    *text, "txtMazeHintPowerCount1", TextFormation("###", std::to_string(pack.count)));
        }
    }
}

void PowerShopPopup::OnFreeVideoButtonPressed() {
    PressButton(*this, "OnFreeVideoButton");
}

void PowerShopPopup::OnCoinButtonPressed(int value) {
    // Only an accepted tap chooses the pack: a second tap while the first is on its way changes nothing.
    if (PressButton(*this, "OnCoinButton")) objValue = value;
}

void PowerShopPopup::OnCloseButtonPressed() {
    PressButton(*this, "OnCloseButton", ButtonSound::Close);
}

void PowerShopPopup::OnFreeVideoButton() {
    const UserProfile* profile = UserProfile::Instance();
    const bool online = profile && profile->isInternetAvailable(false);
    AdMobController* ads = rewarded_video::ReadyToShow(AdPlacement::NotDefine, online);
    // Set before the show call, so a completion raised during that call is already accepted. It
    // follows the connection and not the ad, so it is also set when ReadyToShow opens the
    // watch-more popup.
    videoAsked_ = online;
    if (ads) ads->ShowRewardedVideo(AdPlacement::NotDefine);
}

void PowerShopPopup::OnAdVideoCompleted(AdPlacement placement) {
    // The event reports videos of other placements too, so only this shop's placement, with a
    // request still open, counts. Clearing the flag below keeps a repeated completion from paying
    // twice.
    if (placement != AdPlacement::NotDefine || !videoAsked_) return;
    videoAsked_ = false;
    FirebaseController::analytics->LogWatchVideoOtherLocationEvent("powershoppoup");
    // Input goes off before the reward is scheduled, so taps are held back while the shop waits to
    // pay and close.
    InputController::Instance().DisableInputForDelay(2);
    Invoke("OnVideoReward", 0.5f);
}

void PowerShopPopup::OnVideoReward() {
    // Pack 0 is paid only if the parsed text really marks it as a video pack; the shop closes
    // either way.
    if (!PowerArrayValue.empty() && PowerArrayValue.front().isVideo()) Pay(0);
    Close();
}

void PowerShopPopup::OnCoinButton() {
    // objValue comes from the tapped row, but the packs come from remote text, so the index is
    // checked against the current list.
    if (objValue < 0 || static_cast<std::size_t>(objValue) >= PowerArrayValue.size()) return;
    const HintShopPack& pack = PowerArrayValue[static_cast<std::size_t>(objValue)];
    if (pack.isVideo()) return;
    coinValue = pack.price;
    UserProfile* profile = UserProfile::Instance();
    // Having exactly the price is enough. With 40 coins and a price of 50 the method returns here,
    // with nothing spent and the shop still open.
    if (!profile || profile->GetTotalCoin() < coinValue) return;
    // The coins are taken before the pack is paid, so a refused deduction gives nothing away.
    if (!profile->UpdateTotalCoin(-coinValue, CoinType::spentCoins, false)) return;
    Pay(static_cast<std::size_t>(objValue));
    Close();
}

void PowerShopPopup::OnCloseButton() {
    Close();
}

// Shared by the video and coin paths. The board is told only after the profile has accepted the
// new count, and the flag set here lets OnDisable play the effect once the shop closes.
void PowerShopPopup::Pay(std::size_t pack) {
    UserProfile* profile = UserProfile::Instance();
    if (!profile || pack >= PowerArrayValue.size()) return;
    if (!profile->UpdatePowerCount(GameDataType::HintPower, PowerArrayValue[pack].count)) return;
    if (ShopBoardView* board = ShopBoardView::Current()) {
        powercountupdated = true;
        board->UpdatePowerCount();
    }
}

void PowerShopPopup::Close() {
    if (StackManager* stack = StackManager::Instance()) stack->CloseScreen(gameObject());
}

}  // namespace game
