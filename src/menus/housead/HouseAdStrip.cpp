#include "menus/housead/HouseAdStrip.h"

#include "base/ScreenNames.h"
#include "engine/core/objects/GameObject.h"
#include "engine/core/objects/Instantiate.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "frame/orientation/OrientationDetector.h"
#include "frame/sound/UIAudioController.h"
#include "frame/stack/InputController.h"
#include "frame/stack/StackManager.h"
#include "menus/housead/RedirectToStorePopup.h"
#include "menus/housead/SpotAdController.h"
#include "profile/UserProfile.h"

namespace game {

namespace {

int AppCount() {
    const SpotAdController* ads = SpotAdController::instance();
    return ads ? static_cast<int>(ads->ParentGameList.size()) : 0;
}

float StripHeight(spot_ad::StripKind kind) {
    return kind == spot_ad::StripKind::Gameplay ? 100.0f : 120.0f;
}

}  // namespace

engine::Routine OpenStoreConfirmation(std::string gameId, std::string screen) {
    co_await engine::WaitForSeconds(0.3f);
    StackManager* stack = StackManager::Instance();
    if (!stack) co_return;
    const UserProfile* profile = UserProfile::Instance();
    if (!profile || !profile->isInternetAvailable(false)) {
        stack->SpawnUIScreen(screen_names::kConnectionLostPopup, false, true);
        co_return;
    }
    engine::GameObject* popup = stack->SpawnUIScreen(screen, false, true);
    if (auto* store = popup ? popup->GetComponent<RedirectToStorePopup>() : nullptr) store->GameId = gameId;
}

void HouseAdStrip::Awake() {
    RegisterMethod("SetScrollWidth", &HouseAdStrip::SetScrollWidth);
}

void HouseAdStrip::Start() {
    ApplyWidth(false);
    Fill();
}

void HouseAdStrip::Fill() {
    const SpotAdController* ads = SpotAdController::instance();
    engine::GameObject* content = Content.get();
    const engine::GameObject* dummy = DummyContent.get();
    if (!ads || !content || !dummy) return;
    for (const SpotAdDetails& app : ads->ParentGameList) {
        // Only the level screen's strip looks for an icon it already holds.
        if (kind_ == spot_ad::StripKind::Gameplay && content->FindChild(app.GameId)) continue;
        engine::GameObject& icon = engine::Instantiate(*dummy, content);
        icon.transform().localScale = engine::Vector3::one();
        icon.SetName(app.GameId);
        icon.SetActive(true);
        if (auto sprite = ads->LoadSpotAdIcon(app.IconName)) {
            if (auto* image = icon.GetComponent<engine::Image>()) image->sprite = std::move(sprite);
        }
        if (auto* button = icon.GetComponent<engine::Button>()) {
            button->onClick.RemoveAllListeners();
            const engine::Handle<engine::GameObject> tapped(&icon);
            button->onClick.AddListener([this, tapped] {
                if (tapped) OnGameIconClick(*tapped);
            });
        }
    }
}

void HouseAdStrip::OnEnable() {
    turned_ = OrientationDetector::OnOrientationChanged.Subscribe(
        [this](engine::ScreenOrientation orientation) { HandleOrientation(orientation); });
    HandleOrientation(OrientationDetector::Exists() ? OrientationDetector::Instance().currentOrientation
                                                    : engine::ScreenOrientation::Portrait);
}

void HouseAdStrip::OnDisable() {
    turned_.Reset();
}

void HouseAdStrip::HandleOrientation(engine::ScreenOrientation orientation) {
    if (orientation == engine::ScreenOrientation::Portrait ||
        orientation == engine::ScreenOrientation::LandscapeLeft)
        Invoke("SetScrollWidth", 0.2f);
}

void HouseAdStrip::SetScrollWidth() {
    ApplyWidth(true);
}

void HouseAdStrip::ApplyWidth(bool resized) {
    engine::GameObject* view = ScrollRect.get();
    auto* rect = view ? view->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) return;
    const auto* parentRect =
        view->parent() ? view->parent()->GetComponent<engine::RectTransform>() : nullptr;
    const float parentWidth = parentRect ? parentRect->rect().width : 0;
    const float width = spot_ad::StripWidth(kind_, AppCount(), parentWidth, resized);
    rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, width);
    rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, StripHeight(kind_));
}

void HouseAdStrip::OnGameIconClick(engine::GameObject& Obj) {
    if (!InputController::canInput()) return;
    InputController::Instance().DisableInputForDelay(0.5f);
    UIAudioController::Instance().OnButtonTap();
    StartCoroutine(OpenStoreConfirmation(Obj.name()));
}

}  // namespace game
