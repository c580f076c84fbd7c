// The hint-power button: spends one hint power and walks a hint, or opens the shop when none is left.
// The walk itself draws nothing yet; it counts, and chains the combo power's further hints.

#include "base/Constants.h"
#include "board/scene/Gameplay.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/storage/Prefs.h"
#include "frame/stack/ButtonPress.h"
#include "frame/stack/InputController.h"
#include "frame/stack/StackManager.h"
#include "profile/UserProfile.h"

namespace game {

// Takes a press on the hint button through to a running hint walk. The press handler filters out
// presses the board can't accept and hands "OnHintPower" to PressButton by name. OnHintPower then
// spends one power from the profile, or shows the shop popup, and starts HintPowerMaze. That
// routine holds hintPowerInUse for half a second, and the press handler refuses presses while it
// is set.
void Gameplay::OnHintPowerButtonPressed() {
    if (!InputController::canInput()) return;
    if (!canGamePlayInput || isLevelCompleted || isRescueCalled ||
        CurruntLevelStatus != LevelStatus::NotDefined || !(isTouchBoard || isHelpAvailable) || hintPowerInUse)
        return;
    PressButton(*this, "OnHintPower", ButtonSound::Tap, 0.5001f);
}

void Gameplay::OnHintPower() {
    if (isHelpAvailable) DestroyHelp(false);
    UserProfile* profile = UserProfile::Instance();
    if (!profile) return;
    if (profile->GetPowerCount(GameDataType::HintPower) <= 0) {
        if (StackManager* stack = StackManager::Instance())
            stack->SpawnUIScreen("PowerShopPopup", false, true);
        return;
    }
    // The walk starts only after the profile has accepted the deduction, so a refused update gives
    // no free hint.
    if (!profile->UpdatePowerCount(GameDataType::HintPower, -1)) return;
    UpdatePowerCount();
    StartCoroutine(HintPowerMaze(true, false, false, false));
    engine::Prefs::SetInt("HintPowerHelpDone", 1);
    if (engine::Prefs::GetInt("HintUseToastShown", 0) == 0) {
        // Set before the toast is created, so the toast is tried once even if its template yields
        // nothing.
        engine::Prefs::SetInt("HintUseToastShown", 1);
        StackManager* stack = StackManager::Instance();
        engine::GameObject* canvas = stack ? stack->UICanvas.get() : nullptr;
        if (engine::GameObject* toast = engine::Templates::Instantiate("HintUseToast", canvas)) {
            toast->transform().localScale = {1, 1, 1};
            toast->transform().localPosition = {0, 0, 0};
        }
    }
}

engine::Routine Gameplay::HintPowerMaze(bool fromHintPowerBtn, bool /*fullPath*/, bool /*onlyAnimation*/,
                                        bool /*forHelp*/) {
    hintPowerInUse = true;
    ++hintWalksStarted;
    engine::Log::Info(std::string("hint walk ") +
                      (fromHintPowerBtn ? "from the button" : "of a combo power"));
    co_await engine::WaitForSeconds{0.5f};
    hintPowerInUse = false;
    // Each walk takes one from the count before starting the next: with 2 remaining, two more
    // walks follow this one, and the last finds 0 and stops.
    if (ComboHintCountRemaining > 0) {
        --ComboHintCountRemaining;
        StartCoroutine(HintPowerMaze(false, false, false, false));
    }
}

void Gameplay::collectComboCoin(int coinValue, ObjectRef /*startpoint*/) {
    if (CoinButton) CoinButton->SetActive(true);
    if (isHardLevel && HardLevel) HardLevel->SetActive(false);
    engine::Log::Info("combo coins to the counter: " + std::to_string(coinValue));
}

}  // namespace game
