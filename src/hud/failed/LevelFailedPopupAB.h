#pragma once
// The level-failed popup over the board: it names the cause and the level and offers, in one of two
// button sets, a video rescue that lets the level go on, try again, a video that skips to the next
// level, the classic and two-player shortcuts, and close back to the level list. An interstitial
// follows a second and a half after it opens unless it closed before.

#include <memory>
#include <vector>

#include "ads/AdPlacement.h"
#include "base/Screen.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/core/objects/GameObject.h"
#include "frame/orientation/DeviceRotation.h"

namespace engine {
class Text;
}

namespace game {

class LevelFailedPopupAB final : public Screen {
public:
    using ObjectRef = engine::Handle<engine::GameObject>;

    static LevelFailedPopupAB* Instance();
    static void RegisterTemplate();

    std::shared_ptr<engine::AudioClip> levelFailedSound;
    engine::Handle<engine::Text> LevelFailTital;
    bool IsIntertialeLoadReq = false;
    ObjectRef failImageTimer, failImageEnemy, failImageTrap;
    ObjectRef btnsGreen, btnsRed;
    engine::Handle<engine::Text> FailMsg;
    ObjectRef HardLevel, HardLevelL;
    ObjectRef btnRoot;
    int coinValue = 100;
    std::vector<engine::Handle<engine::Text>> coinValueTexts;
    bool isButtonClicked = false;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    bool OnBackButton() override;
    void ManageStaticBannerForWSA() {}

    void OnTryAgainButtonPressed();
    void OnVideoRescueButtonPressed();
    void OnVideoTryAgainButtonPressed();
    void OnRescueButtonPressed();
    void OnClassicButtonPressed();
    void OnMultiplayerButtonPressed();
    void OnCloseButtonPressed();
    void OnCoinTryAgainButtonPressed() {}

private:
    void ShowCause();
    void ChooseButtonSet();
    void SetPrice();
    void LayoutButtons();
    void OnOrientationChanged(ScreenOrientation orientation);
    void OnVideoRescueButton();
    void OnVideoTryAgainButton();
    void ShowVideo(AdPlacement placement);
    void OnCloseButton();
    void OnAdVideoCompleted(AdPlacement placement);
    void InterstitialStart();
    bool OnTop() const;

    engine::Routine InterstitialDisplay();
    engine::Routine TryAgain();
    engine::Routine VideoSkip();
    engine::Routine CoinRescue();
    engine::Routine Classic();
    engine::Routine Multiplayer();

    static inline engine::Handle<LevelFailedPopupAB> instance_;
    engine::Subscription orientation_, completed_, failed_;
};

}  // namespace game
