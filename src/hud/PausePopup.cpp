/*
 * Runs the pause popup: enabling it raises the global pause flag and sets every row from the
 * current statuses, and disabling it lowers the flag again. The switch handlers flip a status in
 * AudioManager and then animate their row to match. The remaining buttons go through PressButton
 * to handlers registered by name in Awake. Rows that do not apply are hidden, the panel shrinks by
 * their number and the rest are stacked anew.
 */
#include "hud/PausePopup.h"

#include "base/AudioManager.h"
#include "base/Constants.h"
#include "base/ScreenNames.h"
#include "board/scene/Gameplay.h"
#include "board/scene/GameplaySteps.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Image.h"
#include "frame/sound/UIAudioController.h"
#include "frame/sound/VibrationController.h"
#include "frame/stack/ButtonPress.h"
#include "frame/stack/InputController.h"
#include "frame/stack/StackManager.h"
#include "hud/HudSounds.h"
#include "online/NetworkManager.h"
#include "profile/UserProfile.h"
#include "profile/remoteconfig/RemoteConfig.h"

namespace game {

namespace {

bool OnlineMatch() {
    return gameplay_steps::CurrentMode() == GameModes::MultiplayerMode;
}

// Without a config instance the default of a fresh RemoteConfigData decides; only the value 1
// offers the pad.
bool PadOffered() {
    const RemoteConfig* config = RemoteConfig::instance();
    return (config ? config->remoteConfigData.joystick_in_game : RemoteConfigData{}.joystick_in_game) == 1;
}

}  // namespace

// Two hidden rows give 580 - 2 * 80 = 420.
engine::Vector2 PausePopup::PanelSize(int hiddenRows) {
    return {kPanelWidth, kPanelHeight - kRowHeight * static_cast<float>(hiddenRows)};
}

void PausePopup::Awake() {
    RegisterMethod("OnCloseButton", &PausePopup::OnCloseButton);
    RegisterMethod("OnPlayButton", &PausePopup::OnPlayButton);
    RegisterMethod("OnEpisodeButton", &PausePopup::OnEpisodeButton);
    RegisterMethod("OnSpotShopButton", &PausePopup::OnSpotShopButton);
    // A clip that was assigned beforehand is kept.
    if (!buttonSwapSound) buttonSwapSound = hud_sounds::SwitchClick();
}

void PausePopup::OnEnable() {
    Constants::isGamePause = true;
    SetOnStartUI();
}

void PausePopup::OnDisable() {
    Constants::isGamePause = false;
}

// Rows are switched on or off before StackRows runs, since it skips inactive ones. The zero delay
// places the knobs at once instead of sliding them as the popup appears.
void PausePopup::SetOnStartUI() {
    int hidden = 0;
    ButtonAnim(tSound, AudioManager::SoundStatus, 0);
    ButtonAnim(tMusic, AudioManager::MusicStatus, 0);
    const bool pad = PadOffered();
    if (tJoystick) tJoystick->SetActive(pad);
    if (pad) {
        ButtonAnim(tJoystick, AudioManager::JoyStickStatus, 0);
    } else {
        ++hidden;
    }
    const bool vibrator = VibrationController::Instance().isSupportVibation;
    if (tVibration) tVibration->SetActive(vibrator);
    if (vibrator) {
        ButtonAnim(tVibration, AudioManager::VibrateStatus, 0);
    } else {
        ++hidden;
    }
    // The shop is not reachable from an online match.
    const bool shop = !OnlineMatch();
    if (SpotShop) SpotShop->SetActive(shop);
    if (!shop) ++hidden;
    if (hidden > 0 && backBgWhite) backBgWhite->SetSizeDelta(PanelSize(hidden));
    StackRows();
}

void PausePopup::StackRows() {
    // The list order is the order on screen. With the pad row hidden, sound lies at -116, music at
    // -194, vibration at -272 and the shop at -350. A row takes 78 here while the panel gives back
    // 80, so each hidden row brings the last one 2 units nearer to the bottom buttons.
    float y = -116;
    for (const ObjectRef& row : {tSound, tMusic, tJoystick, tVibration, SpotShop}) {
        if (!row || !row->activeSelf()) continue;
        engine::EnsureRectTransform(*row).SetAnchoredPosition({0, y});
        y -= 78;
    }
}

// Shows a switch as on or off: the knob sits at x 30 or -30 and the coloured fill is opaque or
// clear. The badge sprite changes at once even when the movement is animated. A missing row or
// child is skipped, so renamed children would stop moving without any error.
void PausePopup::ButtonAnim(const ObjectRef& t, bool status, float delay) {
    if (!t) return;
    engine::GameObject* knob = t->FindChild("btnOn/btnOn_sliced");
    engine::GameObject* enable = t->FindChild("btnOn/btnEnable_sliced");
    if (knob) {
        if (auto* image = knob->GetComponent<engine::Image>()) image->sprite = status ? onBadge : offBadge;
        auto& rect = engine::EnsureRectTransform(*knob);
        const float x = status ? 30.0f : -30.0f;
        if (delay <= 0) {
            rect.SetAnchoredPosition({x, rect.anchoredPosition().y});
        } else {
            engine::DOAnchorPosX(rect, x, delay).SetEase(engine::Ease::Linear);
        }
    }
    if (auto* image = enable ? enable->GetComponent<engine::Image>() : nullptr) {
        if (delay <= 0) {
            // Only the alpha is changed, which keeps the fill's own colour.
            engine::Color c = image->color;
            c.a = status ? 1.0f : 0.0f;
            image->color = c;
        } else {
            engine::DOFade(*image, status ? 1.0f : 0.0f, delay).SetEase(engine::Ease::Linear);
        }
    }
}

void PausePopup::PlaySwapSound() {
    if (UIAudioController::Exists()) UIAudioController::Instance().OnPlayAudioOneShot(buttonSwapSound);
}

void PausePopup::OnSoundBtnPressed() {
    // Input is tested and then held back, so a quick second tap does not flip the switch straight
    // back. The other three switches do the same.
    if (!InputController::canInput()) return;
    InputController::Instance().DisableInputForDelay(1);
    // Flipped first, so the click is heard when sound comes on and not when it goes off.
    AudioManager::ToggleSoundStatus();
    PlaySwapSound();
    ButtonAnim(tSound, AudioManager::SoundStatus, 0.15f);
}

void PausePopup::OnMusicBtnPressed() {
    if (!InputController::canInput()) return;
    InputController::Instance().DisableInputForDelay(1);
    PlaySwapSound();
    AudioManager::ToggleMusicStatus();
    ButtonAnim(tMusic, AudioManager::MusicStatus, 0.15f);
}

void PausePopup::OnJoyStickBtnPressed() {
    if (!InputController::canInput()) return;
    InputController::Instance().DisableInputForDelay(1);
    PlaySwapSound();
    AudioManager::ToggleJoyStickStatus();
    ButtonAnim(tJoystick, AudioManager::JoyStickStatus, 0.15f);
}

void PausePopup::OnVibrationBtnPressed() {
    if (!InputController::canInput()) return;
    InputController::Instance().DisableInputForDelay(1);
    PlaySwapSound();
    AudioManager::ToggleVibrateStatus();
    ButtonAnim(tVibration, AudioManager::VibrateStatus, 0.15f);
}

// This and the three methods below only name a handler; the strings must match those registered in
// Awake.
void PausePopup::OnCloseButtonPressed() {
    PressButton(*this, "OnCloseButton", ButtonSound::Close);
}

void PausePopup::OnPlayButtonPressed() {
    PressButton(*this, "OnPlayButton", ButtonSound::Close);
}

void PausePopup::OnEpisodeButtonPressed() {
    PressButton(*this, "OnEpisodeButton", ButtonSound::Close);
}

void PausePopup::OnSpotShopButtonPressed() {
    PressButton(*this, "OnSpotShopButton", ButtonSound::Close);
}

void PausePopup::OnCloseButton() {
    if (StackManager* stack = StackManager::Instance()) stack->OnBackButtonPressed(true);
}

void PausePopup::OnEpisodeButton() {
    // Read before the board is reset and popped, because the answer is needed again at the end.
    const bool online = OnlineMatch();
    // A match against an AI player has no room to leave.
    if (online && !Constants::isAIPlayer) NetworkManager::LeaveRoomOfMatch();
    if (Gameplay* board = Gameplay::Instance()) {
        // The outcome is marked as leaving before the maze is reset.
        board->outcome.LeaveForHome();
        board->ResetEveryThingInMaze(true, false);
    }
    StackManager* stack = StackManager::Instance();
    if (!stack) return;
    // The popup first, then the board, which routes off the level.
    stack->OnBackButtonPressed(true);
    stack->OnBackButtonPressed(true);
    // After an online match the main menu is spawned explicitly, once the popup and the board have
    // been popped.
    if (online) stack->SpawnUIScreen(screen_names::kMainMenu, false, true);
}

void PausePopup::OnSpotShopButton() {
    // The origin is cleared before the shop opens. This popup is not popped here, so the shop is
    // spawned over it.
    if (UserProfile* profile = UserProfile::Instance()) profile->origin = Origin::none;
    if (StackManager* stack = StackManager::Instance())
        stack->SpawnUIScreen(screen_names::kCustomizeShopPopup, false, 0, true, false);
}

}  // namespace game
