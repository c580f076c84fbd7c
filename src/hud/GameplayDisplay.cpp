// The board screen's own buttons (pause, theme, arrow-pad switch, emoji), its connection overlay, the
// closing of screens stacked over it, the outcome shortcuts of the creator build and the tooltip timers.

#include <string>

#include "base/AudioManager.h"
#include "base/Constants.h"
#include "base/ScreenNames.h"
#include "board/scene/Gameplay.h"
#include "board/scene/GameplaySteps.h"
#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"
#include "engine/tween/TweenShortcuts.h"
#include "frame/orientation/OrientationDetector.h"
#include "frame/sound/UIAudioController.h"
#include "frame/stack/ButtonPress.h"
#include "frame/stack/InputController.h"
#include "frame/stack/StackManager.h"
#include "hud/GamePlayUI.h"
#include "hud/countdown/TimerController.h"
#include "online/GameController.h"

namespace game {

namespace {

const char* TrueFalse(bool value) {
    return value ? "True" : "False";
}

// A true answer also proves that the stack manager exists, which is why callers use its instance
// afterwards without testing it.
bool BoardOnTop(const Gameplay& board) {
    const StackManager* stack = StackManager::Instance();
    return stack && stack->PeekScreenName() == board.gameObject().name();
}

// The shortcuts force an outcome without play, so only the level creator's build reaches them.
// The match result shortcuts end the match as a real result would, after the same short pause.
constexpr float kShortcutResultDelay = 0.5f;

// Asked at each shortcut press, so a press that arrives by some way other than the creator panel
// is refused too and leaves a warning in the log.
bool ShortcutAllowed() {
    if (Constants::isCreator) return true;
    engine::Log::Warning("outcome shortcuts exist only in the creator build");
    return false;
}

}  // namespace

// PressButton and Invoke look these methods up by text. A name that is misspelled or left out here
// has no method to run when its button is pressed.
void Gameplay::RegisterDisplayMethods() {
    RegisterMethod("OnPauseButton", &Gameplay::OnPauseButton);
    RegisterMethod("OnCustomizeButton", &Gameplay::OnCustomizeButton);
    RegisterMethod("OnEmojiBtn", &Gameplay::OnEmojiBtn);
    RegisterMethod("OnHintPower", &Gameplay::OnHintPower);
    RegisterMethod("ShowLoadingInvok", &Gameplay::ShowLoadingInvok);
    RegisterMethod("OnLevelComplete", &Gameplay::OnLevelComplete);
    RegisterMethod("OnLevelFail", &Gameplay::OnLevelFail);
    RegisterMethod("OnRescue", &Gameplay::OnRescue);
    RegisterMethod("onWinner", &Gameplay::onWinner);
    RegisterMethod("onLosers", &Gameplay::onLosers);
    RegisterMethod("onMatchTies", &Gameplay::onMatchTies);
    RegisterMethod("OnResetButton", &Gameplay::OnResetButton);
    RegisterMethod("OnSkipButton", &Gameplay::OnSkipButton);
}

void Gameplay::ShowMatchTimer() {
    // Without a display, or before its timer face is built, the call does nothing.
    if (GamePlayUI* ui = GamePlayUI::Instance(); ui && ui->MultiPlayerTimer)
        ui->MultiPlayerTimer->SetActive(true);
}

void Gameplay::ShowBonusTimer() {
    if (GamePlayUI* ui = GamePlayUI::Instance(); ui && ui->BonusLevelTimer)
        ui->BonusLevelTimer->SetActive(true);
}

void Gameplay::ResetLevelCountdowns() {
    // The display's reset also stops the level countdown and hides every face.
    if (GamePlayUI* ui = GamePlayUI::Instance()) {
        ui->ResetTimer();
    } else {
        // With no display there are no faces to hide, so resetting the countdown's own data is
        // enough.
        TimerController::Instance().ResetAllData();
    }
}

// ---- buttons ---------------------------------------------------------------------------------------

void Gameplay::OnPausePlay() {
    if (!InputController::canInput()) return;
    const bool onEndCell = board.lastEndPoint == board.currentSelectedPos;
    // Pausing needs a running level that accepts touches. Standing on the end cell also refuses
    // it, except in a bonus level.
    if (outcome.isLevelCompleted || outcome.isRescueCalled || !move.isTouchBoard ||
        outcome.CurruntLevelStatus != LevelStatus::NotDefined || (onEndCell && !isBonusLevel))
        return;
    // Closes an open emoji panel first, so that it doesn't stay open behind the pause popup.
    OnEmojioff();
    PressButton(*this, "OnPauseButton", ButtonSound::Tap, 0.75f);
}

void Gameplay::OnPauseButton() {
    // Runs by name after the press; another screen may have come up since, and the popup must not
    // be stacked over it.
    if (!BoardOnTop(*this)) return;
    StackManager::Instance()->SpawnUIScreen(screen_names::kPausePopup, false, true);
}

void Gameplay::OnCustomizeButtonClick() {
    // Read once, so the log below reports the same answer that the decision used.
    const bool input = InputController::canInput();
    const bool allowed = input && !outcome.isLevelCompleted && !outcome.isRescueCalled && move.isTouchBoard &&
                         outcome.CurruntLevelStatus == LevelStatus::NotDefined;
    if (!allowed) {
        // The parts are written so that True means the condition was met. "True : True : True :
        // False : True" says that only the board's touch was off.
        engine::Log::Error(std::string(TrueFalse(input)) + " : " + TrueFalse(!outcome.isLevelCompleted) +
                           " : " + TrueFalse(!outcome.isRescueCalled) + " : " + TrueFalse(move.isTouchBoard) +
                           " : " + TrueFalse(outcome.CurruntLevelStatus == LevelStatus::NotDefined));
        return;
    }
    PressButton(*this, "OnCustomizeButton", ButtonSound::Tap, 1);
}

void Gameplay::OnCustomizeButton() {
    // Same test as in OnPauseButton: the theme screen opens only while the board itself is on top.
    if (!BoardOnTop(*this)) return;
    StackManager::Instance()->SpawnUIScreen("CustomizeGameplay", false, 0, true, false);
}

void Gameplay::OnJoyStickButtonClick() {
    if (!InputController::canInput()) return;
    if (outcome.isLevelCompleted || outcome.isRescueCalled || !move.isTouchBoard || hints.isHelpAvailable ||
        outcome.CurruntLevelStatus != LevelStatus::NotDefined) {
        // The arrow-pad help points at this switch; a tap while it shows only ends it.
        if (hints.isHelpAvailable && hints.HelpNumber == 12) DestroyHelp(false);
        return;
    }
    // The switch skips PressButton: it locks input for just 0.1, plays its own sound and toggles
    // in the same call.
    InputController::Instance().DisableInputForDelay(0.1f);
    if (UIAudioController::Exists()) UIAudioController::Instance().OnPlayAudioOneShot(buttonSwapSound);
    OnJoyStickButton();
}

void Gameplay::OnJoyStickButton() {
    // Using the switch counts as having learned it, so the flag is stored whether or not the help
    // was showing.
    engine::Prefs::SetInt("JoyStickHelpDone", 1);
    DestroyHelp(false);
    AudioManager::ToggleJoyStickStatus();
}

void Gameplay::OnEmojiBtnPressed() {
    if (outcome.CurruntLevelStatus != LevelStatus::NotDefined) return;
    PressButton(*this, "OnEmojiBtn", ButtonSound::Tap, 0.5001f);
}

void Gameplay::OnEmojiBtn() {
    const ObjectRef& panel = OrientationDetector::IsPortrait() ? EmojiContainer_P : EmojiContainer_L;
    if (!panel) return;
    // Only a full scale counts as open. A tap while the panel is still growing, say at 0.6, is
    // read as closed and sends it on to 1.
    const bool open = panel->transform().localScale.y == 1;
    engine::DOScale(panel->transform(), open ? 0.0f : 1.0f, open ? 0.1f : 0.2f);
}

void Gameplay::OnEmojiSelection(int id) {
    if (outcome.CurruntLevelStatus != LevelStatus::NotDefined || !InputController::canInput()) return;
    // Locks input for 0.5001 after each choice, and since canInput is tested first, quick taps
    // can't send a burst of emojis.
    InputController::Instance().DisableInputForDelay(0.5001f);
    if (UIAudioController::Exists()) UIAudioController::Instance().OnButtonTap();
    OnEmoji(id);
}

void Gameplay::OnEmojioff() {
    // Checks both panels, because the screen may have been turned since one was opened.
    for (const ObjectRef& panel : {EmojiContainer_P, EmojiContainer_L}) {
        if (panel && panel->transform().localScale.y == 1) engine::DOScale(panel->transform(), 0.0f, 0.1f);
    }
}

// ---- connection overlay ----------------------------------------------------------------------------

void Gameplay::ShowLoading(LoadingType type) {
    // An overlay that is already up keeps its first loading type; a second call changes nothing.
    if (!Loadingbar || Loadingbar->activeSelf()) return;
    opponent.MultiplayerGameRedy = false;
    isShowLoading = true;
    loadingType = type;
    Loadingbar->SetActive(true);
}

void Gameplay::DisableLoading() {
    // The flag is cleared at once, so a repeated call stops here and doesn't schedule another
    // replay.
    if (!Loadingbar || !isShowLoading) return;
    isShowLoading = false;
    // The overlay goes away now, but the board counts as ready only after a delay of 1, when
    // ShowLoadingInvok runs.
    Invoke("ShowLoadingInvok", 1);
    Loadingbar->SetActive(false);
}

void Gameplay::ShowLoadingInvok() {
    // The opponent's moves that came in while the overlay was up are replayed once the board is ready.
    opponent.MultiplayerGameRedy = true;
    if (GameController* match = GameController::Instance())
        match->StartCoroutine("onQoxInfoManaged", match->onQoxInfoManaged());
}

// ---- stacked screens -------------------------------------------------------------------------------

void Gameplay::DestroyOtherScreen() {
    StackManager* stack = StackManager::Instance();
    if (!stack) return;
    previousScreen = stack->PeekScreen();
    // Removes screens from the top until the board is uppermost. With a shop and then a popup over
    // the board, the popup goes first, then the shop, and the next peek finds the board. If the
    // board is not on the stack, the loop ends when the stack is empty. previousScreen is left as
    // the board's object or null.
    while (previousScreen && previousScreen->name() != gameObject().name()) {
        previousScreen = stack->PeekScreen();
        if (!previousScreen || previousScreen->name() == gameObject().name()) break;
        // Popped before it is destroyed, so the stack doesn't keep an entry for a dead screen.
        stack->PopScreeen();
        engine::Destroy(*previousScreen);
    }
}

// ---- outcome shortcuts -----------------------------------------------------------------------------

void Gameplay::OnLevelCompleteButtonPressed() {
    if (ShortcutAllowed()) PressButton(*this, "OnLevelComplete", ButtonSound::Tap, 1);
}
void Gameplay::OnLevelComplete() {
    // Set before the popup opens, so the board's button guards refuse presses from here on.
    outcome.isLevelCompleted = true;
    StackManager::Instance()->SpawnUIScreen(screen_names::kLevelCompletedPopup, false, true);
}
void Gameplay::OnLevelFailButtonPressed() {
    if (ShortcutAllowed()) PressButton(*this, "OnLevelFail", ButtonSound::Tap, 1);
}
void Gameplay::OnLevelFail() {
    // The flag means that the level is over, not that it was won; only the popup differs from
    // OnLevelComplete.
    outcome.isLevelCompleted = true;
    StackManager::Instance()->SpawnUIScreen(screen_names::kLevelFailedPopup, false, true);
}
void Gameplay::OnRescueButtonPress() {
    if (ShortcutAllowed()) PressButton(*this, "OnRescue", ButtonSound::Tap, 1);
}
void Gameplay::OnRescue() {
    // One name for the screen and its component, so the back key reaches the popup's own hook.
    StackManager::Instance()->SpawnUIScreen(screen_names::kRescueTimePopupAB, false, true);
}
void Gameplay::onWinnerButtonPressed() {
    if (!ShortcutAllowed()) return;
    // The result is sent at the press, before the local match ends: 1 for a win, -1 for a loss, 0
    // for a tie.
    GameController::SendGameCompleteInfo(1);
    PressButton(*this, "onWinner", ButtonSound::Tap, 1);
}
void Gameplay::onWinner() {
    if (gameplay_steps::CurrentMode() != GameModes::MultiplayerMode) return;
    // Stored from the other side's view, so the sign is the opposite of the one sent: a win sends
    // 1 and stores -1.
    outcome.aiMatchResult = -1;
    // The first argument is true for a win and the second for a tie; a loss passes false for both.
    if (GameController* match = GameController::Instance())
        match->OnGameComplete(true, false, kShortcutResultDelay);
}
void Gameplay::onLosersButtonPressed() {
    if (!ShortcutAllowed()) return;
    GameController::SendGameCompleteInfo(-1);
    PressButton(*this, "onLosers", ButtonSound::Tap, 1);
}
void Gameplay::onLosers() {
    if (gameplay_steps::CurrentMode() != GameModes::MultiplayerMode) return;
    outcome.aiMatchResult = 1;
    if (GameController* match = GameController::Instance())
        match->OnGameComplete(false, false, kShortcutResultDelay);
}
void Gameplay::onMatchTiesButtonPressed() {
    if (!ShortcutAllowed()) return;
    GameController::SendGameCompleteInfo(0);
    PressButton(*this, "onMatchTies", ButtonSound::Tap, 1);
}
void Gameplay::onMatchTies() {
    if (gameplay_steps::CurrentMode() != GameModes::MultiplayerMode) return;
    outcome.aiMatchResult = 0;
    if (GameController* match = GameController::Instance())
        match->OnGameComplete(false, true, kShortcutResultDelay);
}

// ---- tooltips --------------------------------------------------------------------------------------

engine::Routine Gameplay::DisableThemeTooltipDelay(ObjectRef tt) {
    // The handle is taken by value, so the routine keeps its own copy through the 4 second wait,
    // and DisableThemeTooltip tests it afterwards.
    co_await engine::WaitForSeconds{4};
    DisableThemeTooltip(tt);
}

void Gameplay::DisableThemeTooltip(ObjectRef tooltip) {
    if (!tooltip || !tooltip->activeInHierarchy()) return;
    // The tooltip swells to 1.2 in 0.1, shrinks to 0 in 0.2 and is then switched off. Each step
    // tests the handle again, since the tooltip may be destroyed while a tween runs. Its scale
    // stays at 0, so code that shows it again must restore the scale.
    engine::DOScale(tooltip->transform(), 1.2f, 0.1f).OnComplete([tooltip] {
        if (!tooltip) return;
        engine::DOScale(tooltip->transform(), 0.0f, 0.2f).SetEase(engine::Ease::Linear).OnComplete([tooltip] {
            if (tooltip) tooltip->SetActive(false);
        });
    });
}

}  // namespace game
