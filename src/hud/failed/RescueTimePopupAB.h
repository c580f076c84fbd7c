#pragma once
// The rescue popup after a lost level: pay coins to go on where the level stopped or, when time ran
// out and a video is ready, watch one. Its buttons come in two colour sets whose order is an A/B
// choice; closing it hands over to the level-failed popup. The skip offers it carries stay hidden.

#include <vector>

#include "ads/AdPlacement.h"
#include "base/Screen.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/core/objects/GameObject.h"

namespace engine {
class Text;
}

namespace game {

class RescueTimePopupAB final : public Screen {
public:
    using ObjectRef = engine::Handle<engine::GameObject>;

    static void RegisterTemplate();
    // The card's layout: the part above the buttons, one button with its gap, and the margin below.
    static constexpr float kCardTop = 385, kButtonPitch = 98, kCardFoot = 30;
    // The first child "tryAgain" of a set before any reversal decides whether the set is turned round.
    static void ReverseOrderOfChildren(engine::GameObject& parent);

    ObjectRef rescueSecondsText;
    int secondsValue = 45;
    bool isButtonClicked = false;
    int coinValue = 250;
    ObjectRef failImageTimer, failImageEnemy, failImageTrap;
    ObjectRef btnsGreen, btnsRed;
    engine::Handle<engine::Text> FailMsg, FailMsg2;
    std::vector<engine::Handle<engine::Text>> rescueCoinTextList, skipCoinTextList;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    bool OnBackButton() override;

    void OnTryAgainButtonPressed();
    void OnGetItFreeButtonPressed();
    void OnPlayOnButtonPressed();
    void OnSkipButtonPressed(bool forCoin);
    void OnCloseButtonPressed();

    // The set the A/B value showed (null before opening).
    engine::GameObject* ShownSet() const { return shownSet_.get(); }

private:
    void ShowCause();
    void SetPrice();
    void ChooseButtonSet();
    // The card ends below the last button shown, whichever offers this failure has.
    void FitCardToButtons(const engine::GameObject& set);
    void OnTryAgainButton();
    void OnGetItFreeButton();
    void OnPlayOnButton();
    void OnSkipButton();
    void OnCloseButton();
    void OnVideoAdCompleted();
    void OnAdVideoCompleted(AdPlacement placement);
    void OnAdVideoFailed(AdPlacement placement);
    bool ShowVideoOr(AdPlacement placement);
    bool SpendCoins(const char* location);

    engine::Routine SkipForCoins();
    engine::Routine SkipAfterVideo();
    void FinishSkip();

    ObjectRef shownSet_;
    engine::Subscription completed_, failed_;
};

}  // namespace game
