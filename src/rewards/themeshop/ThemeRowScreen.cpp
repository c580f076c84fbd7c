#include "rewards/themeshop/ThemeRowScreen.h"

#include <optional>
#include <string>

#include "ads/AdMobController.h"
#include "base/Constants.h"
#include "base/ScreenNames.h"
#include "engine/core/Log.h"
#include "engine/core/objects/GameObject.h"
#include "engine/core/objects/Templates.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "frame/sound/UIAudioController.h"
#include "frame/stack/ButtonPress.h"
#include "frame/stack/InputController.h"
#include "frame/stack/StackManager.h"
#include "profile/UserProfile.h"
#include "rewards/PurchaseSuccessfulPopup.h"
#include "rewards/RewardedVideoAsk.h"
#include "rewards/UserDataManager.h"
#include "rewards/customise/CustomiseRowTemplates.h"
#include "rewards/customise/CustomiseRules.h"
#include "rewards/customise/S_ThemeItem.h"
#include "services/FirebaseController.h"

namespace game {

namespace {

using engine::GameObject;
constexpr CustomiseKind kTheme = CustomiseKind::Theme;

const CustomiseData_Scriptable& Catalogue() {
    if (const UserProfile* profile = UserProfile::Instance()) return profile->customiseData;
    return CustomiseData_Scriptable::Packaged();
}

std::optional<ChosenItem> ChosenOf(const ThemeRowScreen::Obj& row) {
    if (!row) return std::nullopt;
    std::optional<ChosenItem> chosen = customise::ReadRowName(row->name(), Catalogue());
    if (chosen && chosen->kind != kTheme) return std::nullopt;
    return chosen;
}

bool RowButtonGate() {
    if (!InputController::canInput()) return false;
    InputController::Instance().DisableInputForDelay(0.5001f);
    UIAudioController::Instance().OnButtonTap();
    return true;
}

bool InGameTemplate(const ThemeRowScreen::Obj& rowTemplate) {
    const auto* item = rowTemplate ? rowTemplate->GetComponent<S_ThemeItem>() : nullptr;
    return item && item->isInGameThem;
}

}  // namespace

void ThemeRowScreen::Awake() {
    RegisterMethod("OnVideoAdCompleted", &ThemeRowScreen::OnVideoAdCompleted);
    RegisterMethod("onCloseBtn", [this] {
        if (StackManager* stack = StackManager::Instance()) stack->OnBackButtonPressed(true);
    });
}

void ThemeRowScreen::onCloseBtnPressed() {
    PressButton(*this, "onCloseBtn", ButtonSound::Close);
}

void ThemeRowScreen::SubscribeVideos() {
    videoCompleted_ = AdMobController::OnAdVideoCompleted.Subscribe(
        [this](AdPlacement placement) { AdMobAds_OnAdVideoCompleted(placement); });
    videoFailed_ = AdMobController::OnAdVideoFailed.Subscribe(
        [this](AdPlacement placement) { AdMobAds_OnAdVideoFailed(placement); });
}

void ThemeRowScreen::UnsubscribeVideos() {
    videoCompleted_.Reset();
    videoFailed_.Reset();
}

engine::ScrollRect* ThemeRowScreen::ScrollAround(const Obj& rowTemplate) {
    GameObject* viewport = rowTemplate ? rowTemplate->parent() : nullptr;
    GameObject* scroll = viewport ? viewport->parent() : nullptr;
    return scroll ? scroll->GetComponent<engine::ScrollRect>() : nullptr;
}

engine::Routine ThemeRowScreen::enableScroll() {
    co_await engine::WaitForSeconds{kEnableScrollDelay};
    for (const Obj* rowTemplate : {&themeItem, &themeItem_LandScape}) {
        if (engine::ScrollRect* scroll = ScrollAround(*rowTemplate)) scroll->SetEnabled(true);
    }
}

// ---- Rows

GameObject* ThemeRowScreen::RowOf(int id, bool landscape) const {
    const Obj& rowTemplate = landscape ? themeItem_LandScape : themeItem;
    GameObject* parent = rowTemplate ? rowTemplate->parent() : nullptr;
    return parent ? parent->FindChild(customise::RowName(kTheme, id)) : nullptr;
}

GameObject* ThemeRowScreen::MakeRow(const Obj& rowTemplate, int id) {
    GameObject* parent = rowTemplate ? rowTemplate->parent() : nullptr;
    if (!parent) return nullptr;
    const bool landscape = &rowTemplate == &themeItem_LandScape;
    GameObject* row = engine::Templates::Instantiate(customise_rows::TemplateName(kTheme, landscape), parent);
    if (!row) return nullptr;
    row->SetName(customise::RowName(kTheme, id));
    if (auto* item = row->GetComponent<S_ThemeItem>()) item->isInGameThem = InGameTemplate(rowTemplate);
    BindRow(*row);
    return row;
}

void ThemeRowScreen::BindRow(GameObject& row) {
    auto* parts = row.GetComponent<S_ThemeItem>();
    if (!parts) return;
    engine::Handle<ThemeRowScreen> self(this);
    engine::Handle<GameObject> item(&row);
    const auto bind = [&](const Obj& button, void (ThemeRowScreen::*handler)(GameObject&)) {
        auto* tap = button ? button->GetComponent<engine::Button>() : nullptr;
        if (!tap) return;
        tap->onClick.AddListener([self, item, handler] {
            if (self && item) (self.get()->*handler)(*item);
        });
    };
    bind(parts->checkOff, &ThemeRowScreen::onCheckOffBtnPressed);
    bind(parts->coin, &ThemeRowScreen::onCoinBtnPressed);
    bind(parts->video, &ThemeRowScreen::onVideoBtnPressed);
    bind(parts->checkOn, &ThemeRowScreen::onCheckOnBtnPressed);
}

int ThemeRowScreen::themeDataLoad() {
    if (themeDataLoaded) return 0;
    themeDataLoaded = true;
    const std::vector<ThemeDetails>& themes = Catalogue().ThemeDataList;
    // Every row first goes to its tile position, then each is shown; showing moves the selected
    // theme's row to the front.
    for (const ThemeDetails& theme : themes) {
        if (!theme.available) continue;
        for (const Obj* rowTemplate : {&themeItem, &themeItem_LandScape}) {
            GameObject* row = RowOf(theme.Id, rowTemplate == &themeItem_LandScape);
            if (!row) row = MakeRow(*rowTemplate, theme.Id);
            if (row) row->SetSiblingIndex(theme.tileId);
        }
    }
    int count = 0;
    for (const ThemeDetails& theme : themes) {
        if (!theme.available) continue;
        for (const Obj* rowTemplate : {&themeItem, &themeItem_LandScape}) {
            GameObject* row = RowOf(theme.Id, rowTemplate == &themeItem_LandScape);
            if (!row) row = MakeRow(*rowTemplate, theme.Id);
            if (!row) continue;
            if (auto* item = row->GetComponent<S_ThemeItem>()) item->setData(theme, true);
            row->SetActive(true);
        }
        ++count;
    }
    return count;
}

// ---- Row buttons

void ThemeRowScreen::onCheckOffBtnPressed(GameObject& item) {
    if (!RowButtonGate()) return;
    itemSelected = Obj(&item);
    StartCoroutine(onCheckOffBtn());
}

void ThemeRowScreen::onCoinBtnPressed(GameObject& item) {
    if (!RowButtonGate()) return;
    itemSelected = Obj(&item);
    StartCoroutine(onCoinBtn());
}

void ThemeRowScreen::onVideoBtnPressed(GameObject& item) {
    if (!RowButtonGate()) return;
    itemSelected = Obj(&item);
    StartCoroutine(onVideoBtn());
}

engine::Routine ThemeRowScreen::onCheckOffBtn() {
    const std::optional<ChosenItem> chosen = ChosenOf(itemSelected);
    co_await engine::WaitForSeconds{Constants::MethodInvokeDelay};
    if (!chosen) co_return;
    makeAllThemeOff();
    setThisThemeOn(chosen->position);
}

engine::Routine ThemeRowScreen::onCoinBtn() {
    const std::optional<ChosenItem> chosen = ChosenOf(itemSelected);
    const int price = chosen ? customise::PriceOf(Catalogue(), kTheme, chosen->position) : 0;
    co_await engine::WaitForSeconds{Constants::MethodInvokeDelay};
    UserProfile* profile = UserProfile::Instance();
    if (!chosen || !profile || profile->GetTotalCoin() < price) co_return;
    // The coins go first: an unlock is never handed out for a payment that did not go through.
    if (!profile->UpdateTotalCoin(-price, CoinType::spentCoins, false)) co_return;
    makeAllThemeOff();
    CallCustomisePurchase(customise::PurchaseKindId(kTheme));
    const bool shown = customise::MarkSelected(Catalogue(), profile->Data(), kTheme, chosen->position);
    RefreshRows(chosen->position, &CustomiseRow::disableCoinsBtn);
    if (shown) customise::SetActiveSelection(*profile, kTheme, chosen->position);
    OnThemeChosen(true);
    profile->OnSpentCoinUpdate(customise::SpendLocation(kTheme), price);
}

engine::Routine ThemeRowScreen::onVideoBtn() {
    co_await engine::WaitForSeconds{Constants::MethodInvokeDelay};
    const UserProfile* profile = UserProfile::Instance();
    const bool online = profile && profile->isInternetAvailable(false);
    AdMobController* ads = rewarded_video::ReadyToShow(AdPlacement::CustomiseShopPopup, online);
    videoAsked_ = online;
    if (ads) ads->ShowRewardedVideo(AdPlacement::CustomiseShopPopup);
}

void ThemeRowScreen::AdMobAds_OnAdVideoCompleted(AdPlacement placement) {
    engine::Log::Error(std::string("AdMobAds_OnAdVideoCompleted :  Placement : ") +
                       std::to_string(static_cast<int>(placement)));
    // The customisation screens share this placement: only the screen that asked unlocks.
    if (placement != AdPlacement::CustomiseShopPopup || !videoAsked_) return;
    videoAsked_ = false;
    InputController::Instance().DisableInputForDelay(2);
    Invoke("OnVideoAdCompleted", 0.5f);
}

void ThemeRowScreen::OnVideoAdCompleted() {
    const std::optional<ChosenItem> chosen = ChosenOf(itemSelected);
    UserProfile* profile = UserProfile::Instance();
    if (!chosen || !profile) return;
    makeAllThemeOff();
    CallCustomisePurchase(-1);
    const bool shown = customise::MarkSelected(Catalogue(), profile->Data(), kTheme, chosen->position);
    RefreshRows(chosen->position, &CustomiseRow::disableVideoBtn);
    if (shown) customise::SetActiveSelection(*profile, kTheme, chosen->position);
    OnThemeChosen(true);
    FirebaseController::analytics->LogWatchVideoOtherLocationEvent(customise::SpendLocation(kTheme));
}

// ---- Shared steps

void ThemeRowScreen::makeAllThemeOff() {
    UserProfile* profile = UserProfile::Instance();
    if (!profile) return;
    for (int id : customise::DeselectAll(Catalogue(), profile->Data(), kTheme))
        RefreshRows(id, &CustomiseRow::disableCheckOnBtn);
}

void ThemeRowScreen::setThisThemeOn(int indexNo) {
    UserProfile* profile = UserProfile::Instance();
    if (!profile) return;
    if (!customise::MarkSelected(Catalogue(), profile->Data(), kTheme, indexNo)) return;
    RefreshRows(indexNo, &CustomiseRow::disableCheckOffBtn);
    customise::SetActiveSelection(*profile, kTheme, indexNo);
    OnThemeChosen(false);
}

void ThemeRowScreen::RefreshRows(int id, void (CustomiseRow::*switchOff)()) {
    const std::vector<ThemeDetails>& themes = Catalogue().ThemeDataList;
    if (id < 0 || static_cast<std::size_t>(id) >= themes.size()) return;
    for (bool landscape : {false, true}) {
        GameObject* row = RowOf(id, landscape);
        auto* item = row ? row->GetComponent<S_ThemeItem>() : nullptr;
        if (!item) continue;
        item->setData(themes[static_cast<std::size_t>(id)], false);
        (item->*switchOff)();
    }
}

void ThemeRowScreen::CallCustomisePurchase(int id) {
    if (UserDataManager* achievements = UserDataManager::instance())
        achievements->UpdateAchievementsProgress(10, 1, false);
    StackManager* stack = StackManager::Instance();
    GameObject* popup =
        stack ? stack->SpawnUIScreen(screen_names::kPurchaseSuccessfulPopup, false, true) : nullptr;
    if (auto* confirmation = popup ? popup->GetComponent<PurchaseSuccessfulPopup>() : nullptr)
        confirmation->SetMsg(id);
}

}  // namespace game
