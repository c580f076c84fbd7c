/*
 * Builds the popup's card and decides between playing a video and saying that none is ready. Open
 * spawns the screen and hands it the placement, and setPlacement either decides at once or shows
 * the loading state and decides when the wait ends. Both ways lead to EnableMainMenu, which asks
 * the ad controller again at that moment. The buttons go through PressButton to OnCloseButton, by
 * its registered name.
 */
#include "ads/WatchMoreVideosPopup.h"

#include <string>

#include "ads/AdMobController.h"
#include "ads/AdsServices.h"
#include "engine/core/objects/GameObject.h"
#include "engine/core/objects/Templates.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "frame/stack/ButtonPress.h"
#include "frame/stack/StackManager.h"
#include "frame/widgets/MessagePopup.h"
#include "frame/widgets/PopupWidgets.h"

namespace game {

namespace {

using engine::GameObject;
using W = PopupWidgets;

constexpr float kDefaultLoadingTime = 3.0f;

// The default covers both a supplier that was never set and one that has no value yet.
float LoadingTime() {
    const auto& configured = WatchMoreVideosPopup::ConfiguredLoadingTime;
    return configured ? configured().value_or(kDefaultLoadingTime) : kDefaultLoadingTime;
}

// The component is added first because the buttons bind to it. The loading and message groups are
// both built hidden, and setPlacement later turns on the one that applies.
void Build(GameObject& root) {
    auto& popup = root.AddComponent<WatchMoreVideosPopup>();
    const engine::Vector2 size{540, 440};
    MessagePopup card(root, size, MessagePopupLook::Rounded);
    card.Title("txtWatchVideo", "Watch a video", 40, {0, -60}, {size.x - 140, 70});
    GameObject& content = card.card();
    // Sits on the card itself, outside both groups, so the popup can be closed during the wait
    // too.
    W::CloseButton(content).onClick.AddListener(W::Call(popup, &WatchMoreVideosPopup::OnCloseButtonPressed));

    GameObject& loading = GameObject::Create("loadingObj", &content);
    W::Stretch(loading);
    // Three dots, which need no words in any language.
    for (int i = 0; i < 3; ++i) {
        GameObject& dot = GameObject::Create("dot" + std::to_string(i + 1), &loading);
        // The offsets are -50, 0 and 50, which centres the row of dots.
        W::Place(dot, {0.5f, 0.5f}, {(static_cast<float>(i) - 1) * 50, 0}, {28, 28});
        auto& image = dot.AddComponent<engine::Image>();
        image.sprite = W::CircleSprite(28);
        image.color = W::BlueColor();
    }
    loading.SetActive(false);
    popup.LoadingScreen = &loading;

    GameObject& message = GameObject::Create("messageObj", &content);
    W::Stretch(message);
    engine::Text& text = W::Label(message, "Text-Description", "txtNoVideoDesc",
                                  "No video is ready right now. Please try again in a moment.", 30);
    W::Place(text.gameObject(), {0.5f, 0.5f}, {0, 20}, {size.x - 80, 150});
    W::FlatButton(message, "btnOk", {0.5f, 0}, {0, 80}, {240, 84}, W::GreenColor(), "txtOk", "OK")
        .onClick.AddListener(W::Call(popup, &WatchMoreVideosPopup::OnOkButtonPressed));
    message.SetActive(false);
    popup.MainContent = &message;
}

}  // namespace

void WatchMoreVideosPopup::RegisterTemplate() {
    engine::Templates::Register("WatchMoreVideosPopup", Build);
}

// With no request in flight and a video ready, setPlacement closes the popup and starts the video
// before this returns, so the result may be a popup already on its way out.
WatchMoreVideosPopup* WatchMoreVideosPopup::Open(AdPlacement placement) {
    StackManager* stack = StackManager::Instance();
    GameObject* screen = stack ? stack->SpawnUIScreen("WatchMoreVideosPopup", false, true) : nullptr;
    auto* popup = screen ? screen->GetComponent<WatchMoreVideosPopup>() : nullptr;
    if (popup) popup->setPlacement(placement);
    return popup;
}

void WatchMoreVideosPopup::Awake() {
    instance_ = this;
    // EnableMainMenu is invoked by name after the wait, and OnCloseButton by the button presses.
    RegisterMethod("OnCloseButton", &WatchMoreVideosPopup::OnCloseButton);
    RegisterMethod("EnableMainMenu", &WatchMoreVideosPopup::EnableMainMenu);
}

// A popup opened by name alone, with no offer behind it, still says something.
void WatchMoreVideosPopup::Start() {
    if (!placementSet_) setPlacement(LastPlacement);
}

// Setting placementSet_ keeps Start from beginning again with the stored placement.
void WatchMoreVideosPopup::setPlacement(AdPlacement placement) {
    LastPlacement = placement;
    placementSet_ = true;
    // A second call drops the wait of the first, so one decision is made, for the latest
    // placement.
    CancelInvoke("EnableMainMenu");
    const AdMobController* ads = AdMobController::instance();
    // With no request in flight waiting would gain nothing, so the decision is made now.
    if (!ads || !ads->VideoRequested) {
        EnableMainMenu();
        return;
    }
    // A video is on its way; the player waits a moment behind the loading state.
    if (LoadingScreen) LoadingScreen->SetActive(true);
    if (MainContent) MainContent->SetActive(false);
    AdsServices::Event("ads_video_loading");
    Invoke("EnableMainMenu", LoadingTime());
}

void WatchMoreVideosPopup::EnableMainMenu() {
    AdMobController* ads = AdMobController::instance();
    if (ads && ads->IsAdAvailable()) {
        // Copied before the popup closes, since closing may destroy this object; after that line
        // no member is touched.
        const AdPlacement placement = LastPlacement;
        if (StackManager* stack = StackManager::Instance()) stack->OnBackButtonPressed(true);
        ads->ShowRewardedVideo(placement);
        return;
    }
    if (LoadingScreen) LoadingScreen->SetActive(false);
    if (MainContent) MainContent->SetActive(true);
}

void WatchMoreVideosPopup::OnOkButtonPressed() {
    // Same path as the close button, but with PressButton's default sound.
    PressButton(*this, "OnCloseButton");
}

void WatchMoreVideosPopup::OnCloseButtonPressed() {
    PressButton(*this, "OnCloseButton", ButtonSound::Close);
}

void WatchMoreVideosPopup::OnCloseButton() {
    if (StackManager* stack = StackManager::Instance()) stack->OnBackButtonPressed(true);
}

}  // namespace game
