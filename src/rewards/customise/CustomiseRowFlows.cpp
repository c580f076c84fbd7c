/*
 * Runs what happens after a tap on a customisation row: selecting an owned item, buying one with
 * coins or unlocking one by video. BindRow connects the buttons; a tap stores the row as the
 * selected item and starts a coroutine on the screen, which waits briefly before acting. The paths
 * share their steps: the old selection is cleared, the new one marked, and the rows of both
 * orientations are shown again with the outdated button switched off. A video unlock is finished
 * later, from the completion event, using the row that is then still stored.
 */
#include "rewards/customise/CustomiseRowFlows.h"

#include <string>

#include "ads/AdMobController.h"
#include "base/Constants.h"
#include "base/ScreenNames.h"
#include "engine/core/Log.h"
#include "engine/core/objects/Component.h"
#include "engine/core/objects/GameObject.h"
#include "engine/ui/widgets/Button.h"
#include "frame/sound/UIAudioController.h"
#include "frame/stack/InputController.h"
#include "frame/stack/StackManager.h"
#include "profile/UserProfile.h"
#include "rewards/PurchaseSuccessfulPopup.h"
#include "rewards/RewardedVideoAsk.h"
#include "rewards/UserDataManager.h"
#include "rewards/customise/S_AvatarItem.h"
#include "rewards/customise/S_ShapeItem.h"
#include "rewards/customise/S_ThemeItem.h"
#include "services/FirebaseController.h"

namespace game {

namespace {

using engine::GameObject;

// Without a profile the packaged catalogue answers, so callers always have one to read.
const CustomiseData_Scriptable& Catalogue() {
    if (const UserProfile* profile = UserProfile::Instance()) return profile->customiseData;
    return CustomiseData_Scriptable::Packaged();
}

// The row shown again from its item: setData with the item, as after any change of its state.
void ShowRowAgain(GameObject& row, CustomiseKind kind, int id) {
    const CustomiseData_Scriptable& catalogue = Catalogue();
    // The cast turns a negative id into a huge index, so the single size check below refuses ids
    // on both sides of the list.
    const auto index = static_cast<std::size_t>(id);
    switch (kind) {
        case CustomiseKind::Shape:
            if (auto* item = row.GetComponent<S_ShapeItem>(); item && index < catalogue.ShapeDataList.size())
                item->setData(catalogue.ShapeDataList[index], false);
            return;
        case CustomiseKind::Theme:
            if (auto* item = row.GetComponent<S_ThemeItem>(); item && index < catalogue.ThemeDataList.size())
                item->setData(catalogue.ThemeDataList[index], false);
            return;
        case CustomiseKind::Avatar:
            if (auto* item = row.GetComponent<S_AvatarItem>();
                item && index < catalogue.AvatarDataList.size())
                item->setData(catalogue.AvatarDataList[index], false);
            return;
    }
}

// Finds the shared base of whichever row type the object carries; null when it carries none of the
// three.
CustomiseRow* RowComponent(GameObject& row) {
    if (auto* item = row.GetComponent<S_ShapeItem>()) return item;
    if (auto* item = row.GetComponent<S_ThemeItem>()) return item;
    return row.GetComponent<S_AvatarItem>();
}

// The row buttons' gate: nothing while input is blocked, then the short block and the tap sound.
bool RowButtonGate() {
    // The test comes before the block, or a tap would shut itself out. A second tap within the
    // 0.5001 seconds is dropped without a sound, so two flows do not start from a double tap.
    if (!InputController::canInput()) return false;
    InputController::Instance().DisableInputForDelay(0.5001f);
    UIAudioController::Instance().OnButtonTap();
    return true;
}

}  // namespace

CustomiseRowFlows::CustomiseRowFlows(engine::Component& screen, Obj& itemSelected, Setup setup)
    : screen_(screen), itemSelected_(itemSelected), setup_(std::move(setup)) {}

// Adds a listener to each button the row has, so it is meant to run once per row. An object
// without a row component is left alone.
void CustomiseRowFlows::BindRow(GameObject& row) {
    CustomiseRow* parts = RowComponent(row);
    if (!parts) return;
    // The screen owns these flows: a tap reaches them only while the screen lives.
    engine::Handle<engine::Component> screen(&screen_);
    // A handle and not a reference, so that a tap arriving after the row is destroyed is ignored.
    engine::Handle<GameObject> item(&row);
    // This helper may capture by reference because it is used only within this call; the listener
    // inside outlives the call and therefore copies what it needs.
    const auto bind = [&](const Obj& button, void (CustomiseRowFlows::*handler)(GameObject&)) {
        auto* tap = button ? button->GetComponent<engine::Button>() : nullptr;
        if (!tap) return;
        tap->onClick.AddListener([this, screen, item, handler] {
            if (screen && item) (this->*handler)(*item);
        });
    };
    bind(parts->checkOff, &CustomiseRowFlows::onCheckOffBtnPressed);
    bind(parts->coin, &CustomiseRowFlows::onCoinBtnPressed);
    bind(parts->video, &CustomiseRowFlows::onVideoBtnPressed);
    bind(parts->checkOn, &CustomiseRowFlows::onCheckOnBtnPressed);
}

// Kind and position are read from the row object's name, so renaming a row changes what it stands
// for. On a screen limited to one kind, a row of another kind counts as no choice.
std::optional<ChosenItem> CustomiseRowFlows::ChosenOfSelected() const {
    if (!itemSelected_) return std::nullopt;
    std::optional<ChosenItem> chosen = customise::ReadRowName(itemSelected_->name(), Catalogue());
    if (chosen && setup_.onlyKind && chosen->kind != *setup_.onlyKind) return std::nullopt;
    return chosen;
}

// ---- Row buttons

void CustomiseRowFlows::onCheckOffBtnPressed(GameObject& item) {
    if (!RowButtonGate()) return;
    // Stored before the coroutine starts, because the coroutine finds its item through this
    // handle.
    itemSelected_ = Obj(&item);
    screen_.StartCoroutine(onCheckOffBtn());
}

void CustomiseRowFlows::onCoinBtnPressed(GameObject& item) {
    if (!RowButtonGate()) return;
    itemSelected_ = Obj(&item);
    screen_.StartCoroutine(onCoinBtn());
}

void CustomiseRowFlows::onVideoBtnPressed(GameObject& item) {
    if (!RowButtonGate()) return;
    itemSelected_ = Obj(&item);
    screen_.StartCoroutine(onVideoBtn());
}

engine::Routine CustomiseRowFlows::onCheckOffBtn() {
    // Read before the wait, so that a later change of the selected row cannot redirect this tap.
    const std::optional<ChosenItem> chosen = ChosenOfSelected();
    co_await engine::WaitForSeconds{Constants::MethodInvokeDelay};
    if (!chosen) co_return;
    // Clearing has to come first: done afterwards, it would take the new selection away again.
    MakeAllOff(chosen->kind);
    SetThisOn(chosen->kind, chosen->position);
}

engine::Routine CustomiseRowFlows::onCoinBtn() {
    const std::optional<ChosenItem> chosen = ChosenOfSelected();
    // The price is fixed before the wait along with the item; 0 is only a filler, as a missing
    // choice ends the flow below.
    const int price = chosen ? customise::PriceOf(Catalogue(), chosen->kind, chosen->position) : 0;
    co_await engine::WaitForSeconds{Constants::MethodInvokeDelay};
    // Profile and balance are looked up after the wait, since either may have changed during it. A
    // balance equal to the price is enough: 500 coins buy an item for 500.
    UserProfile* profile = UserProfile::Instance();
    if (!chosen || !profile || profile->GetTotalCoin() < price) co_return;
    // The coins go first: an unlock is never handed out for a payment that did not go through.
    if (!profile->UpdateTotalCoin(-price, CoinType::spentCoins, false)) co_return;
    const CustomiseKind kind = chosen->kind;
    MakeAllOff(kind);
    CallCustomisePurchase(customise::PurchaseKindId(kind));
    // The result decides only whether the item becomes the active selection; the row is refreshed
    // either way.
    const bool shown = customise::MarkSelected(Catalogue(), profile->Data(), kind, chosen->position);
    // The row has just turned from priced to owned, so the coin button of its old state is the one
    // to switch off.
    RefreshRows(kind, chosen->position, &CustomiseRow::disableCoinsBtn);
    if (shown) customise::SetActiveSelection(*profile, kind, chosen->position);
    // The flag tells the screen how the item was chosen: true for a fresh unlock by coins or
    // video, false for a switch through SetThisOn.
    if (setup_.chosen) setup_.chosen(kind, true);
    // Spending is reported as a positive amount, while the balance above was changed by the
    // negative one: a price of 250 gives -250 there and 250 here.
    profile->OnSpentCoinUpdate(customise::SpendLocation(kind), price);
}

// The chosen item is not read here: OnVideoAdCompleted reads the stored row once the video is
// over, so that handle has to last until then.
engine::Routine CustomiseRowFlows::onVideoBtn() {
    co_await engine::WaitForSeconds{Constants::MethodInvokeDelay};
    const UserProfile* profile = UserProfile::Instance();
    const bool online = profile && profile->isInternetAvailable(false);
    AdMobController* ads = rewarded_video::ReadyToShow(AdPlacement::CustomiseShopPopup, online);
    // The watch-more popup plays the video for this placement once one is ready, so it is ours too.
    videoAsked_ = online;
    // With no video ready nothing plays now, but the request stays noted whenever the device is
    // online.
    if (ads) ads->ShowRewardedVideo(AdPlacement::CustomiseShopPopup);
}

// ---- Videos

void CustomiseRowFlows::SubscribeVideos() {
    // Both listeners hold this object's address, so UnsubscribeVideos has to run before the object
    // goes away.
    videoCompleted_ = AdMobController::OnAdVideoCompleted.Subscribe(
        [this](AdPlacement placement) { AdMobAds_OnAdVideoCompleted(placement); });
    videoFailed_ = AdMobController::OnAdVideoFailed.Subscribe(
        [this](AdPlacement placement) { AdMobAds_OnAdVideoFailed(placement); });
}

// From here on a finished video unlocks nothing, even one this screen asked for.
void CustomiseRowFlows::UnsubscribeVideos() {
    videoCompleted_.Reset();
    videoFailed_.Reset();
}

void CustomiseRowFlows::AdMobAds_OnAdVideoCompleted(AdPlacement placement) {
    // Logged ahead of the filter below, so completions for other placements appear in the log as
    // well.
    if (setup_.logVideoCompletions)
        engine::Log::Error(std::string("AdMobAds_OnAdVideoCompleted :  Placement : ") +
                           std::to_string(static_cast<int>(placement)));
    // Every customisation screen shows its videos with this placement: only the one that asked unlocks.
    if (placement != AdPlacement::CustomiseShopPopup || !videoAsked_) return;
    // Cleared at once, so a repeated completion event does not unlock a second time.
    videoAsked_ = false;
    // The 2 seconds cover the 0.5 second delay of the unlock, so no row tap can replace the stored
    // row in between.
    InputController::Instance().DisableInputForDelay(2);
    // The call goes by name through the screen, so the text has to match the name the screen
    // answers to.
    screen_.Invoke("OnVideoAdCompleted", 0.5f);
}

// Follows the steps of a coin purchase after its payment, with no coins taken. It does nothing if
// the stored row is gone or its name does not read.
void CustomiseRowFlows::OnVideoAdCompleted() {
    const std::optional<ChosenItem> chosen = ChosenOfSelected();
    UserProfile* profile = UserProfile::Instance();
    if (!chosen || !profile) return;
    const CustomiseKind kind = chosen->kind;
    MakeAllOff(kind);
    // The popup gets -1 where a coin purchase passes the id of the item's kind.
    CallCustomisePurchase(-1);
    const bool shown = customise::MarkSelected(Catalogue(), profile->Data(), kind, chosen->position);
    RefreshRows(kind, chosen->position, &CustomiseRow::disableVideoBtn);
    if (shown) customise::SetActiveSelection(*profile, kind, chosen->position);
    if (setup_.chosen) setup_.chosen(kind, true);
    FirebaseController::analytics->LogWatchVideoOtherLocationEvent(customise::SpendLocation(kind));
}

// ---- Shared steps

void CustomiseRowFlows::MakeAllOff(CustomiseKind kind) {
    UserProfile* profile = UserProfile::Instance();
    if (!profile) return;
    // Only the items that DeselectAll reports are shown again. Their selected mark has to be
    // hidden separately, because showing a row never switches elements off.
    for (int id : customise::DeselectAll(Catalogue(), profile->Data(), kind))
        RefreshRows(kind, id, &CustomiseRow::disableCheckOnBtn);
}

void CustomiseRowFlows::SetThisOn(CustomiseKind kind, int indexNo) {
    UserProfile* profile = UserProfile::Instance();
    if (!profile) return;
    // If the item could not be marked, its rows, the active selection and the screen's callback
    // are all left alone.
    if (!customise::MarkSelected(Catalogue(), profile->Data(), kind, indexNo)) return;
    RefreshRows(kind, indexNo, &CustomiseRow::disableCheckOffBtn);
    customise::SetActiveSelection(*profile, kind, indexNo);
    if (setup_.chosen) setup_.chosen(kind, false);
}

// Handles the item's portrait and landscape rows alike and skips one that does not exist. The row
// is shown first and the old button switched off last, so the refresh cannot bring that button
// back.
void CustomiseRowFlows::RefreshRows(CustomiseKind kind, int id, void (CustomiseRow::*switchOff)()) {
    if (!setup_.rowOf) return;
    for (bool landscape : {false, true}) {
        GameObject* row = setup_.rowOf(kind, id, landscape);
        if (!row) continue;
        ShowRowAgain(*row, kind, id);
        if (CustomiseRow* parts = RowComponent(*row)) (parts->*switchOff)();
    }
}

// Counts the unlock towards the achievements and opens the confirmation. Either part is skipped
// when its object is not there, and the purchase goes on regardless.
void CustomiseRowFlows::CallCustomisePurchase(int id) {
    if (UserDataManager* achievements = UserDataManager::instance())
        achievements->UpdateAchievementsProgress(10, 1, false);
    StackManager* stack = StackManager::Instance();
    GameObject* popup =
        stack ? stack->SpawnUIScreen(screen_names::kPurchaseSuccessfulPopup, false, true) : nullptr;
    if (auto* confirmation = popup ? popup->GetComponent<PurchaseSuccessfulPopup>() : nullptr)
        confirmation->SetMsg(id);
}

}  // namespace game
