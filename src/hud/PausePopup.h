#pragma once
// The pause popup over the board: the sound, music, arrow-pad and vibration switches, resume and close,
// leave, and a way to the customisation shop. While it is open the game counts as paused.

#include <memory>

#include "base/Screen.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/objects/GameObject.h"
#include "engine/render/sprites/Sprite.h"

namespace engine {
class RectTransform;
}

namespace game {

class PausePopup final : public Screen {
public:
    using ObjectRef = engine::Handle<engine::GameObject>;

    // The "PausePopup" screen template.
    static void RegisterTemplate();
    // The panel with every row shown, and the height one hidden row gives back.
    static constexpr float kPanelWidth = 540;
    static constexpr float kPanelHeight = 580;
    static constexpr float kRowHeight = 80;
    static engine::Vector2 PanelSize(int hiddenRows);

    ObjectRef tSound, tMusic, tJoystick,
        tVibration;  // rows with "btnOn/btnOn_sliced" and "btnOn/btnEnable_sliced"
    ObjectRef SpotShop;
    std::shared_ptr<engine::Sprite> onBadge, offBadge;
    std::shared_ptr<engine::AudioClip> buttonSwapSound;
    engine::Handle<engine::RectTransform> backBgWhite;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void SetOnStartUI();
    void ButtonAnim(const ObjectRef& t, bool status, float delay);

    void OnSoundBtnPressed();
    void OnMusicBtnPressed();
    void OnJoyStickBtnPressed();
    void OnVibrationBtnPressed();
    void OnCloseButtonPressed();
    void OnPlayButtonPressed();
    void OnEpisodeButtonPressed();
    void OnSpotShopButtonPressed();

private:
    void OnCloseButton();
    void OnPlayButton() { OnCloseButton(); }
    void OnEpisodeButton();
    void OnSpotShopButton();
    void PlaySwapSound();
    // The rows below a hidden one move up into its place.
    void StackRows();
};

}  // namespace game
