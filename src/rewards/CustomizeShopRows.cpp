// The shop's rows: building a tab's rows the first time it opens, and the select, coin and video
// flows every row offers, each of which updates the item's row in both layouts.

#include "ads/AdMobController.h"
#include "base/Constants.h"
#include "base/ScreenNames.h"
#include "engine/core/Log.h"
#include "engine/core/objects/GameObject.h"
#include "engine/core/objects/Templates.h"
#include "engine/ui/widgets/Button.h"
#include "frame/sound/UIAudioController.h"
#include "frame/stack/InputController.h"
#include "frame/stack/StackManager.h"
#include "profile/UserProfile.h"
#include "rewards/CustomizeShopPopup.h"
#include "rewards/PurchaseSuccessfulPopup.h"
#include "rewards/RewardedVideoAsk.h"
#include "rewards/UserDataManager.h"
#include "rewards/customise/CustomiseRowTemplates.h"
#include "rewards/customise/S_AvatarItem.h"
#include "rewards/customise/S_ShapeItem.h"
#include "rewards/customise/S_ThemeItem.h"
#include "services/FirebaseController.h"

namespace game {

namespace {

using engine::GameObject;

const CustomiseData_Scriptable& Catalogue() {
    if (const UserProfile* profile = UserProfile::Instance()) return profile->customiseData;
    return CustomiseData_Scriptable::Packaged();
}

// The row shown again from its item: setData with the item, as after any change of its state.
void ShowRowAgain(GameObject& row, CustomiseKind kind, int id) {
    const CustomiseData_Scriptable& catalogue = Catalogue();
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

CustomiseRow* RowComponent(GameObject& row) {
    if (auto* item = row.GetComponent<S_ShapeItem>()) return item;
    if (auto* item = row.GetComponent<S_ThemeItem>()) return item;
    return row.GetComponent<S_AvatarItem>();
}

std::optional<ChosenItem> ChosenOf(const CustomizeShopPopup::Obj& row) {
    if (!row) return std::nullopt;
    return customise::ReadRowName(row->name(), Catalogue());
}

// The row buttons' gate: nothing while input is blocked, then the short block and the tap sound.
bool RowButtonGate() {
    if (!InputController::canInput()) return false;
    InputController::Instance().DisableInputForDelay(0.5001f);
    UIAudioController::Instance().OnButtonTap();
    return true;
}

}  // namespace

// ---- Building rows

void CustomizeShopPopup::BuildRows(int tab) {
    if (tab == 0) shapeDataLoad();
    if (tab == 1) themeDataLoad();
    if (tab == 2) avatarDataLoad();
}

GameObject* CustomizeShopPopup::RowOf(CustomiseKind kind, int id, bool landscape) const {
    const Obj* rowTemplate = nullptr;
    switch (kind) {
        case CustomiseKind::Shape:
            rowTemplate = landscape ? &shapeItem_LandScape : &shapeItem;
            break;
        case CustomiseKind::Theme:
            rowTemplate = landscape ? &themeItem_LandScape : &themeItem;
            break;
        case CustomiseKind::Avatar:
            rowTemplate = landscape ? &avatarItem_LandScape : &avatarItem;
            break;
    }
    GameObject* parent = rowTemplate && *rowTemplate ? (*rowTemplate)->parent() : nullptr;
    return parent ? parent->FindChild(customise::RowName(kind, id)) : nullptr;
}

GameObject* CustomizeShopPopup::MakeRow(CustomiseKind kind, const Obj& rowTemplate, int id) {
    GameObject* parent = rowTemplate ? rowTemplate->parent() : nullptr;
    if (!parent) return nullptr;
    const bool landscape = rowTemplate->name().find("LandScape") != std::string::npos;
    GameObject* row = engine::Templates::Instantiate(customise_rows::TemplateName(kind, landscape), parent);
    if (!row) return nullptr;
    row->SetName(customise::RowName(kind, id));
    BindRow(*row);
    return row;
}

void CustomizeShopPopup::BindRow(GameObject& row) {
    CustomiseRow* parts = RowComponent(row);
    if (!parts) return;
    engine::Handle<CustomizeShopPopup> self(this);
    engine::Handle<GameObject> item(&row);
    const auto bind = [&](const Obj& button, void (CustomizeShopPopup::*handler)(GameObject&)) {
        auto* tap = button ? button->GetComponent<engine::Button>() : nullptr;
        if (!tap) return;
        tap->onClick.AddListener([self, item, handler] {
            if (self && item) (self.get()->*handler)(*item);
        });
    };
    bind(parts->checkOff, &CustomizeShopPopup::onCheckOffBtnPressed);
    bind(parts->coin, &CustomizeShopPopup::onCoinBtnPressed);
    bind(parts->video, &CustomizeShopPopup::onVideoBtnPressed);
    bind(parts->checkOn, &CustomizeShopPopup::onCheckOnBtnPressed);
}

void CustomizeShopPopup::shapeDataLoad() {
    if (shapeDataLoaded) return;
    shapeDataLoaded = true;
    for (const Obj* rowTemplate : {&shapeItem, &shapeItem_LandScape}) {
        for (const ShapeDetails& shape : Catalogue().ShapeDataList) {
            GameObject* row = MakeRow(CustomiseKind::Shape, *rowTemplate, shape.Id);
            if (!row) break;
            if (auto* item = row->GetComponent<S_ShapeItem>()) item->setData(shape, true);
            row->SetActive(true);
        }
    }
}

void CustomizeShopPopup::avatarDataLoad() {
    if (avatarDataLoaded) return;
    avatarDataLoaded = true;
    for (const Obj* rowTemplate : {&avatarItem, &avatarItem_LandScape}) {
        for (const AvatarDetails& avatar : Catalogue().AvatarDataList) {
            GameObject* row = MakeRow(CustomiseKind::Avatar, *rowTemplate, avatar.Id);
            if (!row) break;
            if (auto* item = row->GetComponent<S_AvatarItem>()) item->setData(avatar, true);
            row->SetActive(true);
        }
    }
}

void CustomizeShopPopup::themeDataLoad() {
    if (themeDataLoaded) return;
    themeDataLoaded = true;
    const std::vector<ThemeDetails>& themes = Catalogue().ThemeDataList;
    // First every row in its place after the template, then each shown; the selected one moves first.
    for (const ThemeDetails& theme : themes) {
        if (!theme.available) continue;
        for (const Obj* rowTemplate : {&themeItem, &themeItem_LandScape}) {
            const bool landscape = rowTemplate == &themeItem_LandScape;
            GameObject* row = RowOf(CustomiseKind::Theme, theme.Id, landscape);
            if (!row) row = MakeRow(CustomiseKind::Theme, *rowTemplate, theme.Id);
            if (row) row->SetSiblingIndex(theme.tileId + 1);
        }
    }
    for (const ThemeDetails& theme : themes) {
        if (!theme.available) continue;
        for (const Obj* rowTemplate : {&themeItem, &themeItem_LandScape}) {
            const bool landscape = rowTemplate == &themeItem_LandScape;
            GameObject* row = RowOf(CustomiseKind::Theme, theme.Id, landscape);
            if (!row) row = MakeRow(CustomiseKind::Theme, *rowTemplate, theme.Id);
            if (!row) continue;
            if (auto* item = row->GetComponent<S_ThemeItem>()) item->setData(theme, true);
            row->SetActive(true);
        }
    }
}

// ---- Row buttons

void CustomizeShopPopup::onCheckOffBtnPressed(GameObject& item) {
    if (!RowButtonGate()) return;
    itemSelected = Obj(&item);
    StartCoroutine(onCheckOffBtn());
}

void CustomizeShopPopup::onCoinBtnPressed(GameObject& item) {
    if (!RowButtonGate()) return;
    itemSelected = Obj(&item);
    StartCoroutine(onCoinBtn());
}

void CustomizeShopPopup::onVideoBtnPressed(GameObject& item) {
    if (!RowButtonGate()) return;
    itemSelected = Obj(&item);
    StartCoroutine(onVideoBtn());
}

engine::Routine CustomizeShopPopup::onCheckOffBtn() {
    const std::optional<ChosenItem> chosen = ChosenOf(itemSelected);
    co_await engine::WaitForSeconds{Constants::MethodInvokeDelay};
    if (!chosen) co_return;
    MakeAllOff(chosen->kind);
    SetThisOn(chosen->kind, chosen->position);
}

engine::Routine CustomizeShopPopup::onCoinBtn() {
    const std::optional<ChosenItem> chosen = ChosenOf(itemSelected);
    const int price = chosen ? customise::PriceOf(Catalogue(), chosen->kind, chosen->position) : 0;
    co_await engine::WaitForSeconds{Constants::MethodInvokeDelay};
    UserProfile* profile = UserProfile::Instance();
    if (!chosen || !profile || profile->GetTotalCoin() < price) co_return;
    // The coins go first: an unlock is never handed out for a payment that did not go through.
    if (!profile->UpdateTotalCoin(-price, CoinType::spentCoins, false)) co_return;
    const CustomiseKind kind = chosen->kind;
    MakeAllOff(kind);
    CallCustomisePurchase(customise::PurchaseKindId(kind));
    const bool shown = customise::MarkSelected(Catalogue(), profile->Data(), kind, chosen->position);
    RefreshRows(kind, chosen->position, &CustomiseRow::disableCoinsBtn);
    if (shown) customise::SetActiveSelection(*profile, kind, chosen->position);
    RaiseChanged(kind);
    profile->OnSpentCoinUpdate(customise::SpendLocation(kind), price);
}

engine::Routine CustomizeShopPopup::onVideoBtn() {
    co_await engine::WaitForSeconds{Constants::MethodInvokeDelay};
    const UserProfile* profile = UserProfile::Instance();
    const bool online = profile && profile->isInternetAvailable(false);
    AdMobController* ads = rewarded_video::ReadyToShow(AdPlacement::CustomiseShopPopup, online);
    // The watch-more popup plays the video for this placement once one is ready, so it is ours too.
    videoAsked_ = online;
    if (ads) ads->ShowRewardedVideo(AdPlacement::CustomiseShopPopup);
}

void CustomizeShopPopup::AdMobAds_OnAdVideoCompleted(AdPlacement placement) {
    // Other customisation screens show their videos with the same placement: only ours unlocks here.
    if (placement != AdPlacement::CustomiseShopPopup || !videoAsked_) return;
    videoAsked_ = false;
    InputController::Instance().DisableInputForDelay(2);
    Invoke("OnVideoAdCompleted", 0.5f);
}

void CustomizeShopPopup::OnVideoAdCompleted() {
    const std::optional<ChosenItem> chosen = ChosenOf(itemSelected);
    UserProfile* profile = UserProfile::Instance();
    if (!chosen || !profile) return;
    const CustomiseKind kind = chosen->kind;
    MakeAllOff(kind);
    CallCustomisePurchase(-1);
    const bool shown = customise::MarkSelected(Catalogue(), profile->Data(), kind, chosen->position);
    RefreshRows(kind, chosen->position, &CustomiseRow::disableVideoBtn);
    if (shown) customise::SetActiveSelection(*profile, kind, chosen->position);
    RaiseChanged(kind);
    FirebaseController::analytics->LogWatchVideoOtherLocationEvent(customise::SpendLocation(kind));
}

// ---- Shared steps

void CustomizeShopPopup::MakeAllOff(CustomiseKind kind) {
    UserProfile* profile = UserProfile::Instance();
    if (!profile) return;
    for (int id : customise::DeselectAll(Catalogue(), profile->Data(), kind))
        RefreshRows(kind, id, &CustomiseRow::disableCheckOnBtn);
}

void CustomizeShopPopup::SetThisOn(CustomiseKind kind, int indexNo) {
    UserProfile* profile = UserProfile::Instance();
    if (!profile) return;
    if (!customise::MarkSelected(Catalogue(), profile->Data(), kind, indexNo)) return;
    RefreshRows(kind, indexNo, &CustomiseRow::disableCheckOffBtn);
    customise::SetActiveSelection(*profile, kind, indexNo);
    RaiseChanged(kind);
}

void CustomizeShopPopup::RefreshRows(CustomiseKind kind, int id, void (CustomiseRow::*switchOff)()) {
    for (bool landscape : {false, true}) {
        GameObject* row = RowOf(kind, id, landscape);
        if (!row) continue;
        ShowRowAgain(*row, kind, id);
        if (CustomiseRow* parts = RowComponent(*row)) (parts->*switchOff)();
    }
}

void CustomizeShopPopup::RaiseChanged(CustomiseKind kind) {
    switch (kind) {
        case CustomiseKind::Shape:
            OnShapeChanged.Invoke();
            return;
        case CustomiseKind::Theme:
            OnThemeChanged.Invoke();
            return;
        case CustomiseKind::Avatar:
            OnAvatarChanged.Invoke();
            return;
    }
}

void CustomizeShopPopup::CallCustomisePurchase(int id) {
    if (UserDataManager* achievements = UserDataManager::instance())
        achievements->UpdateAchievementsProgress(10, 1, false);
    StackManager* stack = StackManager::Instance();
    GameObject* popup =
        stack ? stack->SpawnUIScreen(screen_names::kPurchaseSuccessfulPopup, false, true) : nullptr;
    if (auto* confirmation = popup ? popup->GetComponent<PurchaseSuccessfulPopup>() : nullptr)
        confirmation->SetMsg(id);
}

}  // namespace game
