/*
 * Shows the lives count and either the countdown or the "full" text, driven by the two static
 * events of LifeController. Subscriptions last from OnEnable to OnDisable, and enabling asks the
 * controller to announce its present count. During an unlimited window only the number follows the
 * count event. The add button opens the refill popup unless input is off, the lives are full or
 * matchmaking has locked its play button.
 */
#include "profile/lives/LifePanel.h"

#include <string>

#include "base/ScreenNames.h"
#include "base/localisation/LocaleManager.h"
#include "base/localisation/LocalizationExtention.h"
#include "engine/core/objects/GameObject.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Text.h"
#include "frame/stack/ButtonPress.h"
#include "frame/stack/InputController.h"
#include "frame/stack/StackManager.h"
#include "profile/lives/LifeController.h"

namespace game {

namespace {

bool WindowOpen() {
    LifeController* controller = LifeController::instance();
    return controller && controller->CheckForInfiniteEnergyTimer() >= 0;
}

bool IsFull() {
    LifeController* controller = LifeController::instance();
    return controller && controller->IsFull();
}

}  // namespace

void LifePanel::Awake() {
    RegisterMethod("OnLifeButton", &LifePanel::OnLifeButton);
    RegisterMethod("RefreshForLocale", &LifePanel::RefreshForLocale);
}

void LifePanel::OnEnable() {
    count_ = LifeController::OnLifeCountUpdatedEvent.Subscribe(
        [this](int count, bool isFull) { OnCountUpdated(count, isFull); });
    timer_ = LifeController::OnLifeTimerUpdateEvent.Subscribe(
        [this](const std::string& countdown) { OnTimerUpdated(countdown); });
    locale_ = LocaleManager::OnLocaleChangedEvent.Subscribe([this](const Locale&) { RefreshForLocale(); });
    // This must follow the subscriptions: UpdateLivesData announces only when someone listens, and
    // the panel takes its first count from that event.
    if (LifeController* controller = LifeController::instance()) controller->UpdateLivesData();
    Invoke("RefreshForLocale", 0.1f);
}

void LifePanel::OnDisable() {
    count_.Reset();
    timer_.Reset();
    locale_.Reset();
}

// While a window is open, the timer text and the add button keep the state they had.
void LifePanel::OnCountUpdated(int count, bool isFull) {
    if (livesText) livesText->text = std::to_string(count);
    if (WindowOpen()) return;
    if (isFull) {
        if (timerText) LocalizationExtention::setTextWithID(*timerText, "txt_full");
        if (addButton) addButton->SetActive(false);
    } else if (addButton) {
        addButton->SetActive(true);
    }
}

void LifePanel::OnTimerUpdated(const std::string& countdown) {
    if (timerText) {
        LocalizationExtention::setFormattedTextWithID(*timerText, "txt_lifein",
                                                      TextFormation("###", countdown));
    }
}

// Only the "full" text needs setting again here. Below the maximum, the controller's next tick
// rewrites the countdown through OnTimerUpdated.
void LifePanel::RefreshForLocale() {
    if (WindowOpen() || !IsFull()) return;
    if (timerText) LocalizationExtention::setTextWithID(*timerText, "txt_full");
}

// The first matching screen on the stack decides. A play button that is inactive or not
// interactable blocks the refill; a missing screen or a missing play button does not.
bool LifePanel::SearchScreenBlocksButton() const {
    // While matchmaking has its play button switched off, a refill would race the match start.
    StackManager* stack = StackManager::Instance();
    if (!stack) return false;
    for (const auto& entry : stack->GameWindowStack) {
        if (!entry || entry->name() != screen_names::kOpponentFindScreen) continue;
        engine::GameObject* play = entry->FindChild("Playbutton");
        if (!play) return false;
        const auto* button = play->GetComponent<engine::Button>();
        return !play->activeSelf() || (button && !button->interactable);
    }
    return false;
}

void LifePanel::OnLifeButtonClick() {
    if (!InputController::canInput() || SearchScreenBlocksButton() || IsFull()) return;
    PressButton(*this, "OnLifeButton", ButtonSound::Close);
}

// PressButton reaches this by the name registered in Awake, so the two strings must stay equal.
void LifePanel::OnLifeButton() {
    if (StackManager* stack = StackManager::Instance()) stack->SpawnUIScreen(screen_names::kLifeRefillPopup);
}

}  // namespace game
