// The gift popup's logic: its opening timeline, the gift it chooses and pays, the coin flight, the video
// bonus and the ways out. Its widget tree is built in gift/GiftRewardPopupTemplate.cpp.

#include "rewards/GiftRewardPopup.h"

#include <string>

#include "ads/AdMobController.h"
#include "base/ScreenNames.h"
#include "base/localisation/LocalizationExtention.h"
#include "base/views/LevelEndView.h"
#include "base/views/MenuView.h"
#include "engine/core/Log.h"
#include "engine/core/objects/GameObject.h"
#include "engine/core/objects/Transform.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "frame/orientation/OrientationDetector.h"
#include "frame/sound/UIAudioController.h"
#include "frame/stack/ButtonPress.h"
#include "frame/stack/InputController.h"
#include "frame/stack/StackManager.h"
#include "profile/UserProfile.h"
#include "profile/lives/LifeController.h"
#include "profile/remoteconfig/RemoteConfigValues.h"
#include "rewards/RewardedVideoAsk.h"
#include "rewards/gift/GiftSounds.h"
#include "services/FirebaseController.h"
#include "services/social/NativeShareController.h"

namespace game {

namespace {

using engine::GameObject;

void SetShown(const GiftRewardPopup::Obj& object, bool shown) {
    if (object) object->SetActive(shown);
}

engine::RectTransform* Rect(GameObject* object) {
    return object ? object->GetComponent<engine::RectTransform>() : nullptr;
}

// The amount's text sits either on "hint_value" itself or on its child "Text"; null when the row
// has neither.
engine::Text* AmountText(GameObject& row) {
    GameObject* value = row.FindChild("hint_value");
    if (!value) return nullptr;
    auto* text = value->GetComponent<engine::Text>();
    if (text) return text;
    GameObject* inner = value->FindChild("Text");
    return inner ? inner->GetComponent<engine::Text>() : nullptr;
}

}  // namespace

GiftRewardPopup* GiftRewardPopup::Instance() {
    return instance_.get();
}

void GiftRewardPopup::Awake() {
    // The first living popup keeps the place; OnEnable tries again, so a later one can take it
    // once the earlier is gone.
    if (!instance_) instance_ = engine::Handle<GiftRewardPopup>(this);
    // These names are the strings that PressButton and Invoke pass further down, so a renamed
    // method needs its string changed in both places.
    RegisterMethod("OnVideoDoubleButton", &GiftRewardPopup::OnVideoDoubleButton);
    RegisterMethod("OnCloseButton", &GiftRewardPopup::OnCloseButton);
    RegisterMethod("OnShareButton", &GiftRewardPopup::OnShareButton);
    RegisterMethod("OnVideoBonus", &GiftRewardPopup::OnVideoBonus);
}

void GiftRewardPopup::OnEnable() {
    if (!instance_) instance_ = engine::Handle<GiftRewardPopup>(this);
    // OnDisable drops the subscriptions, so they are taken again on every enable, before the check
    // that stops a second opening.
    orientationChanged_ = OrientationDetector::OnOrientationChanged.Subscribe(
        [this](engine::ScreenOrientation orientation) { OnOrientationChanged(orientation); });
    videoCompleted_ =
        AdMobController::OnAdVideoCompleted.Subscribe([this](AdPlacement p) { OnAdVideoCompleted(p); });
    // A failed video leaves the gift as it is.
    videoFailed_ = AdMobController::OnAdVideoFailed.Subscribe([](AdPlacement) {});
    // The event reports turns only, so the ribbon is fitted to the present orientation here.
    OnOrientationChanged(engine::Screen::orientation());
    // Each opening is a popup of its own: the gift opens once, whatever turns the object off and on.
    if (opened_) return;
    freeCoin_btn = freeCoin_btn_AB;
    share_btn = Nothanks_btn_AB;
    if (UIAudioController::Exists()) UIAudioController::Instance().DisableBGSoundForUI(true);
    // The five seconds outlast the opening, whose waits add up to 0.5 + 3.5 + 0.3 + 0.1 = 4.4 s,
    // so no press lands before the buttons are in place.
    InputController::Instance().DisableInputForDelay(kInputBlock);
    ReawrdValue = RewardString::Split(RemoteConfigValues().GiftReward_Gift1);
    StartCoroutine("Opening", Opening());
}

void GiftRewardPopup::OnDisable() {
    orientationChanged_.Reset();
    videoCompleted_.Reset();
    videoFailed_.Reset();
}

void GiftRewardPopup::OnDestroy() {
    // Only the popup that holds the place gives it up; another one being destroyed must not clear
    // it.
    if (instance_.get() == this) instance_.Reset();
}

std::vector<GameObject*> GiftRewardPopup::Rows() const {
    std::vector<GameObject*> rows;
    GameObject* powers = GiftrewardPopup ? GiftrewardPopup->FindChild("box_parent/powers") : nullptr;
    if (!powers) return rows;
    for (int i = 0; i < powers->childCount(); ++i) rows.push_back(powers->GetChild(i));
    return rows;
}

// Runs the timeline: wait, choose the gift, burst the box while the gift is paid, drop the rows
// into their slots, then show the buttons. OnEnable starts it, and ShowAndPayGift sets opened_,
// which keeps later enables from starting it again.
engine::Routine GiftRewardPopup::Opening() {
    co_await engine::WaitForSeconds{kOpenWait};
    if (UIAudioController::Exists())
        UIAudioController::Instance().OnPlayAudioOneShot(gift_sounds::GiftOpening());
    UserProfile* profile = UserProfile::Instance();
    const GameModes mode = profile ? profile->gameMode : GameModes::ClassicMode;
    // Weekly and two-player gifts do not come from the bar, so PreBarFillValue stays as it was, 0
    // by default.
    if (mode != GameModes::WeeklyChallengeMode && mode != GameModes::MultiplayerMode)
        PreBarFillValue = profile ? profile->GetGiftBarFill() : 0;
    const GiftChoice choice = GiftChoosing::ChooseGift(mode, PreBarFillValue, RemoteConfigValues(),
                                                       profile ? profile->GiftBarLevel_2 : 0.67f);
    StartBoxAnimation();
    // The payment comes before the 3.5 s wait for the animation, so the gift is already settled if
    // the popup goes away while the box is bursting.
    ShowAndPayGift(choice);
    co_await engine::WaitForSeconds{kBoxAnimation};
    StopBoxAnimation();
    GameObject* slots = middleGiftContainer.get();
    // Collected after ShowAndPayGift has reordered the rows, so rows[i] belongs to items_[i], and
    // before the loop below moves them out of "powers", which would shift the remaining indices.
    const std::vector<GameObject*> rows = Rows();
    for (std::size_t i = 0; i < items_.size() && slots; ++i) {
        if (GameObject* slot = slots->GetChild(static_cast<int>(i))) slot->SetActive(true);
    }
    co_await engine::WaitForSeconds{kRowsWait};
    for (std::size_t i = 0; i < items_.size() && slots && i < rows.size(); ++i) {
        GameObject* slot = slots->GetChild(static_cast<int>(i));
        if (!slot) continue;
        rows[i]->SetParent(slot, true);
        if (engine::RectTransform* rect = Rect(rows[i])) engine::DOAnchorPos(*rect, kRowInSlot, 0.2f);
    }
    co_await engine::WaitForSeconds{kButtonsWait};
    ShowButtons();
    OrientationDetector::Instance().UnlockOrientation(true);
}

// Chooses the pictures, matches rows to items, pays and starts the coin flights. The steps depend
// on each other: ShowItem fills the counters and coinRows_ that the lives and the flights read
// afterwards.
void GiftRewardPopup::ShowAndPayGift(const GiftChoice& choice) {
    if (opened_) return;
    // Set before anything is paid, so a second call cannot pay again. OnAdVideoCompleted also
    // reads it to know that there is a gift to multiply.
    opened_ = true;
    rewardNum = choice.look;
    isMultiplayer = choice.isMultiplayer;
    const GameModes mode =
        UserProfile::Instance() ? UserProfile::Instance()->gameMode : GameModes::ClassicMode;
    if (GameObject* box = GiftrewardPopup ? GiftrewardPopup->FindChild("box_parent") : nullptr) {
        // A look outside the list leaves the template's own pictures on the box.
        if (rewardNum >= 0 && rewardNum < static_cast<int>(giftSpritesAdd.size())) {
            const GiftSprites& look = giftSpritesAdd[static_cast<std::size_t>(rewardNum)];
            if (GameObject* shadow = box->FindChild("shadow")) {
                if (auto* image = shadow->GetComponent<engine::Image>()) image->sprite = look.shadow;
                shadow->SetActive(mode != GameModes::WeeklyChallengeMode);
            }
            if (GameObject* bottom = box->FindChild("box-bottom")) {
                if (auto* image = bottom->GetComponent<engine::Image>()) image->sprite = look.box_bottom;
            }
            if (GameObject* cap = box->FindChild("box-cap")) {
                if (auto* image = cap->GetComponent<engine::Image>()) image->sprite = look.box_cap;
            }
        }
        if (GameObject* particles = box->FindChild("mega_gift_particles")) {
            // The particle children follow the order of the box looks: the one at rewardNum is
            // shown and the others are hidden.
            for (int i = 0; i < particles->childCount(); ++i)
                particles->GetChild(i)->SetActive(i == rewardNum);
        }
    }

    items_ = RewardString::Parse(choice.rewards);
    std::vector<GameObject*> rows = Rows();
    // Every row starts hidden; ShowItem turns on those that receive an item.
    for (GameObject* row : rows) row->SetActive(false);
    // The rows take their places among their siblings before the items are matched to them.
    const std::vector<int> order = GiftChoosing::RowsForItems(static_cast<int>(items_.size()));
    std::vector<GameObject*> placed;
    for (int row : order) {
        // A row number the template does not have is skipped, so placed can be shorter than
        // items_; the payment loop below checks both lengths.
        if (row < static_cast<int>(rows.size())) placed.push_back(rows[static_cast<std::size_t>(row)]);
    }
    for (std::size_t i = 0; i < placed.size(); ++i) {
        placed[i]->SetSiblingIndex(static_cast<int>(i));
        // They burst out of the box one above the other, in the order of the slots below.
        if (engine::RectTransform* rect = Rect(placed[i]))
            rect->SetAnchoredPosition({0, kFirstRowOverBox - kRowPitch * static_cast<float>(i)});
    }

    // Every item is one payment with the emptied bar: all of it reaches the save, or none.
    GiftPayment payment;
    payment.firstGiftDone = marksFirstGift;
    payment.emptyBar = true;
    // Showing and adding up happen in the same pass, so the payment holds the items that have a
    // row.
    for (std::size_t i = 0; i < items_.size() && i < placed.size(); ++i) {
        const GiftRewardItem& item = items_[i];
        ShowItem(*placed[i], item);
        // Energy is left out of the payment because lives go through LifeController below. Every
        // kind other than Energy and HintPower counts as coins.
        if (item.kind == "HintPower") {
            payment.hintPowers += item.amount;
        } else if (item.kind != "Energy") {
            payment.coins += item.amount;
        }
    }
    UserProfile* profile = UserProfile::Instance();
    const bool paid = profile && profile->PayGift(payment);
    if (!paid && profile) engine::Log::Error("Gift not paid; its rows show what it would have given");
    // The lives are given after the payment has gone through, so a failed one hands out no part of
    // the gift.
    if (paid && energypowercount > 0) {
        if (LifeController* lives = LifeController::instance())
            lives->OnLifeRefilled(energypowercount, false);
    }
    if (paid) {
        // The flights are started now but wait kCoinFlightDelay themselves. With nothing paid, no
        // coins fly.
        for (const Obj& row : coinRows_) StartCoroutine(CoinFlight(row));
    }
    SetShown(GiftrewardPopup, true);
    EmptyBar();
}

// Fills one row with its item's picture and amount and adds the item to the popup's counters.
// Child 0 of the row is taken to be its icon, as in CoinFlight, so that order matters in the
// template.
void GiftRewardPopup::ShowItem(GameObject& row, const GiftRewardItem& item) {
    const std::string amount = std::to_string(item.amount);
    if (engine::Text* text = AmountText(row)) text->text = amount;
    GameObject* icon = row.GetChild(0);
    auto* iconImage = icon ? icon->GetComponent<engine::Image>() : nullptr;
    auto* rect = Rect(icon);
    auto iconSprite = [this](GiftIcon which) {
        const auto index = static_cast<std::size_t>(which);
        // A sprite list that is too short gives an empty picture instead of a read past its end.
        return index < gift_sprites.size() ? gift_sprites[index] : nullptr;
    };
    if (item.kind == "Energy") {
        // The row's own picture turns into the life; its icon child steps aside.
        energypowercount += item.amount;
        if (auto* own = row.GetComponent<engine::Image>()) {
            own->SetEnabled(true);
            own->sprite = iconSprite(GiftIcon::Life);
            own->SetNativeSize();
            // Set after SetNativeSize, which would otherwise overwrite this size with the sprite's
            // own.
            if (auto* rowRect = Rect(&row)) rowRect->SetSizeDelta({75, 111});
        }
        if (icon) icon->SetActive(false);
    } else {
        const bool coin = item.kind != "HintPower";
        if (iconImage) iconImage->sprite = iconSprite(coin ? GiftIcon::Coin : GiftIcon::HintPower);
        if (rect)
            rect->SetSizeDelta(item.kind == "Coin" ? engine::Vector2{107, 100} : engine::Vector2{117, 117});
        if (item.kind == "Coin") {
            coinAmount += item.amount;
            // Several coin items are joined with commas: 50 and then 20 give "50,20" here and 70
            // in coinAmount. The hint power text keeps just the latest item's amount.
            coin_value = coin_value.empty() ? amount : coin_value + "," + amount;
            coinRows_.emplace_back(&row);
        } else if (item.kind == "HintPower") {
            hintpowercount += item.amount;
            hintpower_value = amount;
        } else {
            // Such an item gets the coin picture but stays out of coinAmount and coinRows_, so the
            // video does not multiply it and no coins fly from it. The kind is cut to 30
            // characters to keep a malformed one from flooding the log.
            engine::Log::Warning("Gift item of kind \"" + item.kind.substr(0, 30) + "\" is paid as coins");
        }
        if (icon) icon->SetActive(true);
    }
    // Kept so that OnVideoBonus can write the multiplied amounts into the same rows.
    shownRows_.push_back({Obj(&row), item});
    row.SetActive(true);
}

void GiftRewardPopup::EmptyBar() {
    // Every gift empties the single-player bar, a weekly or two-player one too; the payment above
    // has emptied the saved bar, this empties the level-complete popup's picture of it.
    if (LevelEndView* levelComplete = LevelEndView::Current()) {
        levelComplete->OnClearBarFillValue();
    } else if (UserProfile* profile = UserProfile::Instance()) {
        profile->SetGiftBarFill(0);
    }
}

void GiftRewardPopup::StartBoxAnimation() {
    GameObject* box = GiftrewardPopup ? GiftrewardPopup->FindChild("box_parent") : nullptr;
    if (!box) return;
    // The box wobbles, swells, and its cap flies up as the sparkles burst out.
    box->transform().localScale = engine::Vector3{0.4f, 0.4f, 1};
    engine::DOScale(box->transform(), 1.0f, 0.45f).SetEase(engine::Ease::OutBack);
    if (GameObject* bottom = box->FindChild("box-bottom")) {
        engine::DOPunchScale(bottom->transform(), {0.08f, -0.08f, 0}, 1.2f, 8).SetDelay(0.45f);
    }
    if (GameObject* cap = box->FindChild("box-cap")) {
        engine::DOLocalRotate(cap->transform(), {0, 0, 6}, 0.12f)
            .SetLoops(10, engine::LoopType::Yoyo)
            .SetDelay(0.45f);
        if (auto* rect = Rect(cap)) {
            // The rise is measured from where the template put the cap, so moving the cap there
            // needs no change here.
            const engine::Vector2 rest = rect->anchoredPosition();
            engine::DOAnchorPos(*rect, {rest.x, rest.y + 150}, 0.5f)
                .SetEase(engine::Ease::OutQuad)
                .SetDelay(1.75f);
        }
        if (auto* image = cap->GetComponent<engine::Image>()) engine::DOFade(*image, 0, 0.5f).SetDelay(2.0f);
    }
}

void GiftRewardPopup::StopBoxAnimation() {
    GameObject* box = GiftrewardPopup ? GiftrewardPopup->FindChild("box_parent") : nullptr;
    if (!box) return;
    // The tweens were started on different targets, the box's transform and each part's transform
    // and rect, so each target is stopped by itself.
    engine::DOKill(box->transform());
    for (const char* part : {"box-bottom", "box-cap"}) {
        if (GameObject* object = box->FindChild(part)) {
            engine::DOKill(object->transform());
            if (auto* rect = Rect(object)) engine::DOKill(*rect);
        }
    }
}

void GiftRewardPopup::ShowButtons() {
    if (freeCoin_btn) {
        freeCoin_btn->SetActive(true);
        freeCoin_btn->transform().localScale = engine::Vector3{1, 1, 1};
        if (auto* rect = Rect(freeCoin_btn.get())) {
            // Put at its start first, so the button slides down from -168 to -340 wherever the
            // template left it.
            rect->SetAnchoredPosition(kVideoButtonFrom);
            engine::DOAnchorPos(*rect, kVideoButtonRest, 0.2f).SetEase(engine::Ease::OutBack);
        }
    }
    // The scale tweens run towards 1 from whatever scale the template gives the buttons, so a
    // template scale of 0 makes them pop up.
    for (const Obj& button : {share_btn, btnContinue}) {
        if (button) engine::DOScale(button->transform(), 1.0f, 0.2f);
    }
    SetShown(share_btn, true);
    SetShown(btnContinue, true);
    if (GameObject* wellDone = header ? header->FindChild("txt_Welldone") : nullptr) {
        if (auto* rect = Rect(wellDone)) {
            rect->SetAnchoredPosition(kWellDoneFrom);
            engine::DOAnchorPos(*rect, kWellDoneRest, 0.2f);
        }
    }
    if (GameObject* reward = header ? header->FindChild("txt_Reward") : nullptr)
        engine::DOScale(reward->transform(), 1.0f, 0.2f);
    SetShown(btnpurchase, true);
}

// Sends a row's coins to the counter, one after another. The row is passed as a handle by value
// because the routine outlives the call, and the row may be destroyed during any of its waits.
engine::Routine GiftRewardPopup::CoinFlight(Obj row) {
    // Counted from the payment, as the box starts to burst. The rows are in their slots after
    // about 3.5 + 0.3 + 0.2 = 4.0 s, so at 4.5 s the coins leave from rows at rest.
    co_await engine::WaitForSeconds{kCoinFlightDelay};
    GameObject* target = btnpurchase ? btnpurchase->FindChild("imgCoinPurchase_sliced") : nullptr;
    GameObject* icon = row ? row->GetChild(0) : nullptr;
    if (!target || !icon || !icon->parent()) co_return;
    if (UIAudioController::Exists())
        UIAudioController::Instance().OnPlayAudioOneShot(gift_sounds::CoinFlight());
    engine::RectTransform* targetRect = Rect(target);
    // The coins fly to the target's position, which is its pivot, so a pivot on the left edge is
    // moved to the middle. Shifting by half the width keeps the picture in place: one 50 wide at x
    // 100 goes to x 125. A second coin row finds the pivot already moved and does not shift it
    // again.
    if (targetRect && targetRect->pivot().x == 0) {
        const float width = targetRect->sizeDelta().x;
        targetRect->SetPivot({0.5f, targetRect->pivot().y});
        const engine::Vector2 at = targetRect->anchoredPosition();
        targetRect->SetAnchoredPosition({at.x + width / 2, at.y});
    }
    const auto* targetImage = target->GetComponent<engine::Image>();
    const engine::Vector2 size = targetRect ? targetRect->sizeDelta() : engine::Vector2{50, 50};
    engine::Handle<GameObject> goal(target);
    for (int i = 0; i < kFlyingCoins; ++i) {
        // Checked on every round, since the row or the counter may have gone during the wait at
        // the end of the previous one.
        if (!row || !goal) co_return;
        GameObject* from = row->GetChild(0);
        if (!from || !from->parent()) co_return;
        GameObject& coin = GameObject::Create("FlyingGiftCoin", from->parent());
        auto& rect = coin.AddComponent<engine::RectTransform>();
        rect.SetSizeDelta(size);
        coin.transform().localScale = engine::Vector3{1, 1, 1};
        coin.transform().SetPosition(from->transform().position());
        auto& image = coin.AddComponent<engine::Image>();
        // The coins pass over the popup and must not catch taps meant for the buttons beneath.
        image.raycastTarget = false;
        if (targetImage) {
            image.sprite = targetImage->sprite.get();
            image.color = engine::Color(targetImage->color);
        }
        engine::Handle<GameObject> flying(&coin);
        // The handle lets the callback notice a coin that was destroyed earlier, for example along
        // with its parent.
        engine::DOMove(coin.transform(), goal->transform().position(), 0.35f).OnComplete([flying] {
            if (flying) engine::Destroy(*flying.get());
        });
        // Nine coins 0.04 s apart: the last leaves 0.32 s after the first and lands at about 0.67
        // s.
        co_await engine::WaitForSeconds{0.04f};
    }
}

void GiftRewardPopup::OnVideoDoubleButtonPressed() {
    PressButton(*this, "OnVideoDoubleButton", ButtonSound::Tap);
}

void GiftRewardPopup::OnVideoDoubleButton() {
    // A null result means no video can be shown now, and the press then has no further effect.
    if (AdMobController* ads =
            rewarded_video::ReadyToShow(AdPlacement::GiftBarRewardPopup, rewarded_video::Online()))
        ads->ShowRewardedVideo(AdPlacement::GiftBarRewardPopup);
}

void GiftRewardPopup::OnAdVideoCompleted(AdPlacement placement) {
    // The event covers every placement, so videos watched elsewhere are ignored. So are a second
    // completion, which would pay the bonus twice, and one that comes before there is a gift.
    if (placement != AdPlacement::GiftBarRewardPopup || videoWatched_ || !opened_) return;
    videoWatched_ = true;
    FirebaseController::analytics->LogWatchVideoOtherLocationEvent("giftbarrewardpopup");
    // Input stays blocked for 2 s, well past the 0.5 s until the bonus is paid, so the popup
    // cannot be left by a tap in between.
    InputController::Instance().DisableInputForDelay(2);
    Invoke("OnVideoBonus", 0.5f);
}

void GiftRewardPopup::OnVideoBonus() {
    // The gift was paid once as it opened; the video pays its coins and hint powers three times more,
    // four in all. Lives and kinds paid as coins are not multiplied.
    const int moreCoins = 3 * coinAmount;
    const int morePowers = 3 * hintpowercount;
    GiftPayment bonus;
    bonus.coins = moreCoins;
    bonus.hintPowers = morePowers;
    // The first payment has already emptied the bar; this one must leave it alone.
    bonus.emptyBar = false;
    UserProfile* profile = UserProfile::Instance();
    // With nothing to multiply, the payment is skipped and the thanks still follow. A failed
    // payment returns before the rows change, so they go on showing what was really given.
    if ((moreCoins > 0 || morePowers > 0) && !(profile && profile->PayGift(bonus))) {
        engine::Log::Error("Gift video bonus not paid");
        return;
    }
    for (const ShownRow& shown : shownRows_) {
        // The same two kinds that ShowItem counted for the bonus; the other rows keep their
        // amounts.
        if (shown.item.kind != "Coin" && shown.item.kind != "HintPower") continue;
        if (engine::Text* text = shown.row ? AmountText(*shown.row) : nullptr)
            text->text = std::to_string(4 * shown.item.amount);
    }
    if (MenuView* menus = MenuView::Current()) menus->ShowThanksForWatching(moreCoins, morePowers);
    // The bonus can be had once, so the video and share buttons go and continue remains as the way
    // on.
    SetShown(freeCoin_btn, false);
    SetShown(share_btn, false);
    SetShown(btnContinue, true);
}

void GiftRewardPopup::OnContinueButtonPressed() {
    if (continuing_ || !InputController::canInput()) return;
    // Stays set for the life of the popup, so a second press cannot start the routine again and
    // skip a level.
    continuing_ = true;
    InputController::Instance().DisableInputForDelay(0.5001f);
    if (UIAudioController::Exists()) UIAudioController::Instance().PlayButtonCloseSound();
    StartCoroutine("ContinueRoutine", ContinueRoutine());
}

// Closes the gift and hands over to whatever lies beneath: the winner screen is simply uncovered,
// a level-complete popup plays on to the next level, and anything else just gets the loading
// overlay removed.
engine::Routine GiftRewardPopup::ContinueRoutine() {
    UserProfile* profile = UserProfile::Instance();
    // Looked up before the wait and reused after it, so the overlay is shown and taken away by the
    // same decision.
    const bool winnerScreen = GameObject::Find(screen_names::kWinnerScreen) != nullptr;
    if (!winnerScreen && profile) profile->ShowCommonLoadingScreen();
    co_await engine::WaitForSeconds{0.6f};
    // Its own screen: a notice opened over the gift must not be the one closed.
    if (StackManager* stack = StackManager::Instance()) stack->CloseScreen(gameObject());
    if (winnerScreen) co_return;
    if (LevelEndView* levelComplete = LevelEndView::Current()) {
        // Input is switched on before the level-complete popup is told to go on, so a block left
        // over from the press cannot hold it up.
        InputController::Instance().EnableInput(true);
        levelComplete->OnNextLevelButtonPressed(true);
    } else if (profile) {
        // No level-complete popup takes over (the weekly screen, a menu): the overlay goes with the gift.
        profile->HideCommonLoadingScreen();
    }
}

void GiftRewardPopup::OnCloseButtonPressed() {
    PressButton(*this, "OnCloseButton", ButtonSound::Close);
}

// Closes the gift without going on to the next level, unlike continue.
void GiftRewardPopup::OnCloseButton() {
    if (StackManager* stack = StackManager::Instance()) stack->CloseScreen(gameObject());
}

void GiftRewardPopup::OnShareButtonPressed() {
    // Checked before the flag is raised: a press that is ignored would otherwise leave the profile
    // believing a native popup is open.
    if (!InputController::canInput()) return;
    if (UserProfile* profile = UserProfile::Instance()) profile->isNativePopupOpens(true);
    PressButton(*this, "OnShareButton", ButtonSound::Tap);
}

void GiftRewardPopup::OnShareButton() {
    const std::string text = LocalizationExtention::GetTextFromID("txtShare_RewardShare");
    if (text.empty()) {
        // With no text there is nothing to share, so the flag raised by the press is taken back.
        if (UserProfile* profile = UserProfile::Instance()) profile->isNativePopupOpens(false);
        return;
    }
    NativeShareController::Instance().Share(text);
}

void GiftRewardPopup::OnOrientationChanged(engine::ScreenOrientation orientation) {
    // The event can arrive while the template has no ribbon; sprite and size are changed together
    // because each ribbon picture has its own width.
    if (!potraitRewardBG) return;
    const bool landscape = rewarded_video::IsLandscape(orientation);
    potraitRewardBG->sprite = landscape ? landscape_patti : portrait_patti;
    // The long ribbon runs under the wider header of a turned screen.
    if (auto* rect = Rect(&potraitRewardBG->gameObject()))
        rect->SetSizeDelta(landscape ? engine::Vector2{600, 70} : engine::Vector2{360, 70});
}

}  // namespace game
