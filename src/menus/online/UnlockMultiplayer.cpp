/*
 * Sells the two-player mode for coins. Showing the popup fills in the price and, a moment later,
 * the description. A tap on the coin button locks input and queues OnCoinButton, which buys
 * through BuyUnlock and, on success, closes the popup and runs the main menu's multiplayer button
 * as if it had been tapped.
 */
#include "menus/online/UnlockMultiplayer.h"

#include <string>

#include "base/Constants.h"
#include "base/localisation/LocalizationExtention.h"
#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/widgets/Text.h"
#include "frame/sound/UIAudioController.h"
#include "frame/stack/ButtonPress.h"
#include "frame/stack/InputController.h"
#include "frame/stack/StackManager.h"
#include "menus/MainMenu.h"
#include "profile/UserProfile.h"
#include "profile/remoteconfig/RemoteConfigValues.h"

namespace game {

// Invoke and PressButton find these methods by name, so the strings here must match the ones used
// in the calls below.
void UnlockMultiplayer::Awake() {
    RegisterMethod("OnCoinButton", &UnlockMultiplayer::OnCoinButton);
    RegisterMethod("OnCloseButton", &UnlockMultiplayer::OnCloseButton);
    RegisterMethod("ShowDescription", &UnlockMultiplayer::ShowDescription);
}

void UnlockMultiplayer::OnEnable() {
    if (coinText) coinText->text = std::to_string(RemoteConfigValues().multiplayer_UnlockCoinValue);
    Invoke("ShowDescription", 0.1f);
}

// Only the first ### in the translated text is replaced: with a setting of 20 it becomes 20. A
// text without the marker is shown unchanged.
void UnlockMultiplayer::ShowDescription() {
    if (!desc_text) return;
    std::string text = LocalizationExtention::GetTextFromID("txtreaxhlevel");
    const std::size_t at = text.find("###");
    if (at != std::string::npos)
        text.replace(at, 3, std::to_string(RemoteConfigValues().multiplayer_UnlockAfterLevels));
    desc_text->text = text;
}

void UnlockMultiplayer::OnCoinButtonPressed() {
    if (!InputController::canInput()) return;
    // Input is locked before the purchase is queued, so a second tap during the half-second delay
    // does not queue another one.
    InputController::Instance().DisableInputForDelay(2);
    UIAudioController::Instance().OnButtonTap();
    Invoke("OnCoinButton", 0.5f);
}

bool UnlockMultiplayer::BuyUnlock() {
    UserProfile* profile = UserProfile::Instance();
    if (!profile) return false;
    // The price is read once, so the check, the deduction and the spending report use the same
    // number.
    const int price = RemoteConfigValues().multiplayer_UnlockCoinValue;
    if (profile->GetTotalCoin() < price) return false;
    // The coins first: an unlock is stored only once they were really taken.
    if (!profile->SetTotalCoin(-price, CoinType::freeCoins, false)) {
        engine::Log::Warning("two-player unlock: the coins could not be taken; nothing unlocked");
        return false;
    }
    engine::Prefs::SetInt(kUnlockedKey, 1);
    profile->OnSpentCoinUpdate("multiplayer_unlock", price);
    return true;
}

void UnlockMultiplayer::OnCoinButton() {
    // A failed purchase leaves the popup open and does not start the multiplayer mode.
    if (!BuyUnlock()) return;
    if (StackManager* stack = StackManager::Instance()) stack->OnBackButtonPressed(true);
    if (MainMenu* menu = MainMenu::Instance())
        menu->StartCoroutine("OnMultiplayerButton", menu->OnMultiplayerButton());
}

void UnlockMultiplayer::OnCloseButtonPressed() {
    PressButton(*this, "OnCloseButton");
}

void UnlockMultiplayer::OnCloseButton() {
    if (StackManager* stack = StackManager::Instance()) stack->OnBackButtonPressed(true);
}

}  // namespace game
