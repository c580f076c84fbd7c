#pragma once
// The league-up screen, which pays the first arrival in a league (and again after a video), and the
// league info popup, which lists the ten leagues.

#include "base/Screen.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

enum class AdPlacement;

class levelUpScreen final : public Screen {
public:
    engine::Handle<engine::Text> LeagNOText, LeagNameText, CoinText;
    engine::Handle<engine::Image> LeagImg;
    engine::Handle<engine::GameObject> videoButton, GreatVideoBtn, particle_level_up, coinAnimObj, coinContainer;
    static constexpr int kFlyingCoins = 9;
    // Coins of the flight still in the air, for tests.
    int coinsInFlight = 0;
    int UserLeagueNo = 1;
    int coinValue = 0;

    // The name id of a league; a league outside the ten shows the nearest one's.
    static const char* LeagueNameID(int league);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFreeVideoButtonPressed();
    void onCloseButtonClick();
    void AdMobAds_OnAdVideoCompleted(AdPlacement placement);

    // Starts the coin flight from the reward's coin to the coin counter.
    void coinanim();
    engine::Routine CoinCollectingAnimation(engine::Handle<engine::GameObject> origin,
                                            engine::Handle<engine::GameObject> target_ImgCoin);

private:
    engine::Routine starAnim();
    void OnFreeVideoButton();
    void onCloseButton();
    void OnVideoAdCompleted();
    engine::Subscription completed_;
    bool videoAsked_ = false;
    bool videoPaid_ = false;
};

class LeagueInfoPopup final : public Screen {
public:
    void Awake() override;
    void OnCloseButtonPressed();

private:
    void onCloseBtn();
};

}  // namespace game
